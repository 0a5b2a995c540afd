#pragma once

// The menu scene: a top bar with the balance, a row of full-screen pages (talents, home, ...) and the
// navigation bar at the bottom that switches between them.

#include <functional>
#include <string>
#include <vector>

class AMiniBar;
class AMiniBarButton;
namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace content {

/// What a page builder gets: its page (full screen, under the top bar and above the nav bar) and the
/// layer drawn above everything (for blockers and pop-ups).
struct MenuPageContext {
    /// The page's root, stretched over the screen.
    engine::Transform* page = nullptr;
    /// A full-screen layer drawn above the pages and both bars.
    engine::Transform* overlay = nullptr;
    /// Set by the builder to learn the page's button and the bar once they are made (optional).
    std::function<void(AMiniBarButton*, AMiniBar*)> onButton;
};

/// One page of the menu and its navigation button.
struct MenuPage {
    /// Object names ("Page_<name>", "NavButton_<name>") and the button's caption.
    std::string name;
    /// Sprite of the button's icon.
    std::string icon;
    /// Adds the button's kind (plain, lockable, talent-tree) to the button's object.
    std::function<AMiniBarButton*(engine::GameObject*)> addButton;
    /// Builds the page's content.
    std::function<void(MenuPageContext&)> build;
    /// Whether this is the page the menu opens on.
    bool home = false;
};

/// The menu's pages, left to right. A new page is one more entry here.
std::vector<MenuPage> MenuPages();

/// Builds the "MainMenu" scene.
void BuildMainMenuScene();

} // namespace content
