#pragma once

/// Lifetime totals of the level scene that the menu reads: levels lost and enemies killed. They are
/// kept as floats in the stored settings under their own keys, written at once.
class LevelCounters {
public:
    /// Stored-settings key of the lost-levels total.
    static constexpr const char* kLoseCounterKey = "LoseCounter";
    /// Stored-settings key of the enemies-killed total.
    static constexpr const char* kKillCounterKey = "KillCounter";

    /// Adds one lost level.
    static void AddLoss();
    /// Adds one killed enemy.
    static void AddKill();
    /// Levels lost so far.
    static float Losses();
    /// Enemies killed so far.
    static float Kills();
};
