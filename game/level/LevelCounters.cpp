/*
 * Each add reads the stored total, taking 0 when there is none, and writes back the sum; nothing
 * is cached here.
 */
#include "game/level/LevelCounters.h"

#include "engine/core/PlayerPrefs.h"

using engine::PlayerPrefs;

void LevelCounters::AddLoss() {
    PlayerPrefs::SetFloat(kLoseCounterKey, Losses() + 1);
}

void LevelCounters::AddKill() {
    PlayerPrefs::SetFloat(kKillCounterKey, Kills() + 1);
}

float LevelCounters::Losses() {
    return PlayerPrefs::GetFloat(kLoseCounterKey, 0);
}

float LevelCounters::Kills() {
    return PlayerPrefs::GetFloat(kKillCounterKey, 0);
}
