/*
 * Keeps a chosen speed apart from the engine's time scale, so that a freeze can override the scale
 * without losing the choice. Speed changes go through Apply, which holds them back while frozen,
 * and UnFreezeTime then puts the latest choice into effect.
 */
#include "game/economy/GameTimeManager.h"

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

GameTimeManager* GameTimeManager::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<GameTimeManager>(true);
    return _instance.get();
}

void GameTimeManager::Apply() {
    if (!_isFreezed) engine::Time::timeScale = _currentTimeScale;
}

void GameTimeManager::SetTime(float time) {
    _currentTimeScale = time;
    Apply();
}

void GameTimeManager::IncreaseTime() {
    // The clamp also pulls in speeds set through SetTime: from 3, a step either way lands on 2.
    _currentTimeScale = engine::Mathf::Clamp(_currentTimeScale + 0.5f, 1.0f, 2.0f);
    Apply();
}

void GameTimeManager::DecreaseTime() {
    _currentTimeScale = engine::Mathf::Clamp(_currentTimeScale - 0.5f, 1.0f, 2.0f);
    Apply();
}

// Freezes are not counted: one UnFreezeTime ends any number of them.
void GameTimeManager::FreezeTime() {
    engine::Time::timeScale = 0;
    _isFreezed = true;
}

void GameTimeManager::UnFreezeTime() {
    engine::Time::timeScale = _currentTimeScale;
    _isFreezed = false;
}

void GameTimeManager::Start() {
    engine::Application::targetFrameRate = 60;
}

void GameTimeManager::Update() {
    _gameDuration += engine::Time::deltaTime();
}

void GameTimeManager::OnDestroy() {
    _gameDuration = 0;
    // Only the cached instance clears the cache, so destroying another manager leaves it intact.
    if (_instance.get() == this) _instance.Reset();
}
