#pragma once

#include "game/framework/ScriptableObject_AutoUnload.h"

/// Four lifetime play counters, kept only in the stored settings (every read and write goes to the store).
class GameStats : public ScriptableObject_AutoUnload {
public:
    /// Plays ("GameStatsPlay").
    int totalPlayCount() const;
    void set_totalPlayCount(int v);
    /// Losses ("GameStatsLose").
    int totalLoseCount() const;
    void set_totalLoseCount(int v);
    /// Wins ("GameStatsWin").
    int totalWinCount() const;
    void set_totalWinCount(int v);
    /// Presses of the main menu's play button ("GameStatsPlayPress").
    int totalPlayPressCount() const;
    void set_totalPlayPressCount(int v);

    void Deserialize(engine::AssetReader& reader) override;
};
