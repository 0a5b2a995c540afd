#pragma once

namespace content {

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
