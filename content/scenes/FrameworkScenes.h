#pragma once

namespace engine {
class Transform;
}
class Loading;

namespace content {

/// The loading screen (the game's title over a skyline and the loading bar) under a canvas, driven by
/// the returned loader; the loading scene is this screen and moves on to the menu on its first frame.
Loading* BuildLoadingScreen(engine::Transform* canvas);

/// The first scene: value manager, level manager and the loader that moves on to the menu.
void BuildLoadingScene();
/// The menu scene.
void BuildMainMenuScene();
/// The level scene.
void BuildGameplayScene();

/// Adds a value manager holding the money and level-number assets.
void AddResourceManager();
/// Adds an event manager holding the start-of-play event.
void AddEventsManager();

} // namespace content
