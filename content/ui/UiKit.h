#pragma once

// Small builders for the level and menu screens: rectangles, pictures, labels and buttons in the
// game's look (rounded panels, bold outlined text, squashy buttons).

#include "engine/core/Color.h"
#include "engine/core/Types.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace content::ui {

/// The game's colours.
namespace palette {
inline constexpr engine::Color kInk{0.08f, 0.06f, 0.16f, 1};
inline constexpr engine::Color kPanel{0.13f, 0.12f, 0.27f, 1};
inline constexpr engine::Color kPanelLight{0.22f, 0.21f, 0.42f, 1};
inline constexpr engine::Color kGold{1.0f, 0.78f, 0.2f, 1};
inline constexpr engine::Color kGreen{0.22f, 0.76f, 0.4f, 1};
inline constexpr engine::Color kRed{0.9f, 0.25f, 0.27f, 1};
inline constexpr engine::Color kSky{0.4f, 0.72f, 1.0f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kMuted{0.76f, 0.78f, 0.92f, 1};
inline constexpr engine::Color kShade{0.04f, 0.03f, 0.1f, 0.62f};
} // namespace palette

/// A rectangle under a parent: anchored at `anchor` (both corners), pivot, position and size.
engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size,
                            engine::Vector2 pivot = {0.5f, 0.5f});
/// A rectangle stretched over its parent.
engine::RectTransform* Fill(engine::Transform* parent, const std::string& name);
/// A picture (a built-in sprite by name, or a flat colour for an empty name).
engine::Image* Picture(engine::Transform* parent, const std::string& name, const std::string& sprite,
                       engine::Vector2 position, engine::Vector2 size, engine::Color color);
/// A rounded panel (sliced sprite) of a colour.
engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                     engine::Vector2 size, engine::Color color, const std::string& sprite = "rounded_rect");
/// A bold label with an outline, centred in its box.
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, float size,
                    engine::Color color, engine::Vector2 position, engine::Vector2 box);
/// An amount read-out: an icon, then the amount beside it, left-aligned a small gap from the icon
/// (so a short number does not float away from its coin).
struct IconAmount {
    engine::Image* icon = nullptr;
    engine::Text* value = nullptr;
};
/// Builds an amount read-out whose icon is centred at `iconAt`; the amount's box is `valueWidth` wide.
IconAmount MakeIconAmount(engine::Transform* parent, const std::string& sprite, engine::Vector2 iconAt,
                          float iconSize, float fontSize, engine::Color valueColor, float valueWidth);
/// A pill button with a caption; onClick runs on every tap.
engine::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& caption,
                           engine::Vector2 position, engine::Vector2 size, engine::Color color,
                           std::function<void()> onClick);

} // namespace content::ui
