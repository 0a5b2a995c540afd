/*
 * Keeps four play counters directly in PlayerPrefs, one key each, with no copy in memory. A
 * counter that was never written reads as 0. Setters store the total they are given, so a caller
 * counts up by reading first and then writing the sum.
 */
#include "game/framework/GameStats.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/PlayerPrefs.h"

using engine::PlayerPrefs;

int GameStats::totalPlayCount() const {
    return PlayerPrefs::GetInt("GameStatsPlay", 0);
}
void GameStats::set_totalPlayCount(int v) {
    PlayerPrefs::SetInt("GameStatsPlay", v);
}
int GameStats::totalLoseCount() const {
    return PlayerPrefs::GetInt("GameStatsLose", 0);
}
void GameStats::set_totalLoseCount(int v) {
    PlayerPrefs::SetInt("GameStatsLose", v);
}
int GameStats::totalWinCount() const {
    return PlayerPrefs::GetInt("GameStatsWin", 0);
}
void GameStats::set_totalWinCount(int v) {
    PlayerPrefs::SetInt("GameStatsWin", v);
}
int GameStats::totalPlayPressCount() const {
    return PlayerPrefs::GetInt("GameStatsPlayPress", 0);
}
void GameStats::set_totalPlayPressCount(int v) {
    PlayerPrefs::SetInt("GameStatsPlayPress", v);
}

// Nothing to read: the counters live in the stored settings, not in the asset.
void GameStats::Deserialize(engine::AssetReader&) {}

REGISTER_ASSET(GameStats)
