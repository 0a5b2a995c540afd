#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

/// Measures play time and sets the game speed: normal, faster (up to 2×) or frozen. The chosen speed
/// is shared by every instance and kept across scenes and freezes.
class GameTimeManager : public engine::Component {
public:
    /// The cached manager, or the first one found in the loaded scenes (inactive included); may be null.
    static GameTimeManager* Instance();

    /// Scaled seconds since this manager's first update.
    float GameDuration() const { return _gameDuration; }
    /// The chosen speed (1 when the program starts).
    static float CurrentTimeScale() { return _currentTimeScale; }
    /// Whether the game is frozen.
    static bool IsFreezed() { return _isFreezed; }

    /// Chooses the speed as given (no clamp); applied at once unless frozen.
    static void SetTime(float time);
    /// Half a step faster, kept within 1..2; applied at once unless frozen.
    static void IncreaseTime();
    /// Half a step slower, kept within 1..2; applied at once unless frozen.
    static void DecreaseTime();
    /// Stops the game (time scale 0); the chosen speed is kept.
    static void FreezeTime();
    /// Runs the game again at the chosen speed.
    static void UnFreezeTime();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void Apply();
    static inline float _currentTimeScale = 1.0f;
    static inline bool _isFreezed = false;
    static inline engine::Ref<GameTimeManager> _instance;
    float _gameDuration = 0;
};
