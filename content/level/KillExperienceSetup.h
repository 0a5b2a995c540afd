#pragma once

// The level pays the fighter's experience for its kills and shows the level's progress.

namespace content {

/// Adds the component that pays experience for every enemy that goes down (after the registry exists).
void AddKillExperience();

} // namespace content
