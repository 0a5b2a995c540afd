#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

/// Maps the stored level number to a scene and loads it; one per loading scene.
class LevelManager : public engine::Component {
public:
    /// The live manager.
    static inline LevelManager* Instance = nullptr;

    /// Names of the scenes that level numbers map to, in order; level 1 maps to the first.
    std::vector<std::string> allScenes;

    /// Loads the scene the current level number maps to.
    static void LoadLevel();
    /// Adds 1 to the level number (stored at once), then loads its scene.
    static void NextLevel();
    /// Loads the active scene again, by name.
    static void RestartLevel();
    /// The scene a level number maps to with this list; the fallback rules apply outside the limits.
    static std::string SceneForLevel(int levelNumber, const std::vector<std::string>& scenes);

    void Awake() override;
    void OnDestroy() override;
};
