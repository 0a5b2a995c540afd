#include "game/framework/LevelManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Saturating.h"
#include "engine/core/SceneManager.h"
#include "game/framework/LevelNumber.h"

namespace {
// Configuration faults are reported once per run.
void ReportOnce(bool& flag, const std::string& message) {
    if (flag) return;
    flag = true;
    engine::Debug::LogError(message);
}
bool g_reportedEmpty = false;
bool g_reportedLow = false;
bool g_reportedNoManager = false;
} // namespace

std::string LevelManager::SceneForLevel(int levelNumber, const std::vector<std::string>& scenes) {
    if (scenes.empty()) {
        ReportOnce(g_reportedEmpty, "LevelManager has no scenes in allScenes; loading \"MainMenu\" instead");
        return "MainMenu";
    }
    if (levelNumber < 1) {
        ReportOnce(g_reportedLow, "Level number " + std::to_string(levelNumber) +
                                      " is below 1; loading the first scene of allScenes instead");
        return scenes.front();
    }
    const int count = static_cast<int>(scenes.size());
    return scenes[static_cast<size_t>((levelNumber - 1) % count)];
}

void LevelManager::LoadLevel() {
    if (!Instance) {
        ReportOnce(g_reportedNoManager, "No LevelManager is live; loading \"MainMenu\" instead");
        engine::SceneManager::LoadScene("MainMenu");
        return;
    }
    engine::SceneManager::LoadScene(SceneForLevel(LevelNumber::Value(), Instance->allScenes));
}

void LevelManager::NextLevel() {
    LevelNumber::SetValue(engine::AddSaturated(LevelNumber::Value(), 1));
    LoadLevel();
}

void LevelManager::RestartLevel() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

void LevelManager::Awake() {
    Instance = this;
}

void LevelManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
