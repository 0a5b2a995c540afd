/*
 * Picks a scene from the stored level number and loads it, repeating the list when levels
 * outnumber scenes. Missing configuration is logged and answered with a fallback scene, so a load
 * is still requested.
 */
#include "game/framework/LevelManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Saturating.h"
#include "engine/core/SceneManager.h"
#include "game/framework/LevelNumber.h"

// Configuration faults are reported once per run.

std::string LevelManager::SceneForLevel(int levelNumber, const std::vector<std::string>& scenes) {
    if (scenes.empty()) {
        engine::Debug::LogErrorOnce("LevelManager.noScenes",
                                    "LevelManager has no scenes in allScenes; loading \"MainMenu\" instead");
        return "MainMenu";
    }
    // Also catches the 0 that LevelNumber::Value returns when no resource is live.
    if (levelNumber < 1) {
        engine::Debug::LogErrorOnce("LevelManager.levelBelowOne",
                                    "Level number " + std::to_string(levelNumber) +
                                        " is below 1; loading the first scene of allScenes instead");
        return scenes.front();
    }
    const int count = static_cast<int>(scenes.size());
    // Subtracting 1 makes the number zero-based before wrapping: with 3 scenes, level 3 gives
    // index 2 and level 4 gives index 0.
    return scenes[static_cast<size_t>((levelNumber - 1) % count)];
}

void LevelManager::LoadLevel() {
    if (!Instance) {
        engine::Debug::LogErrorOnce("LevelManager.none",
                                    "No LevelManager is live; loading \"MainMenu\" instead");
        engine::SceneManager::LoadScene("MainMenu");
        return;
    }
    engine::SceneManager::LoadScene(SceneForLevel(LevelNumber::Value(), Instance->allScenes));
}

void LevelManager::NextLevel() {
    // Must come before LoadLevel, which reads the number back to choose the scene.
    LevelNumber::SetValue(engine::AddSaturated(LevelNumber::Value(), 1));
    LoadLevel();
}

void LevelManager::RestartLevel() {
    // Needs no live manager and leaves the level number alone.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

void LevelManager::Awake() {
    Instance = this;
}

void LevelManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
