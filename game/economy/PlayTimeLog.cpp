/*
 * Copies the level clock's reading every frame and adds it to a static total when the level's log
 * is destroyed.
 */
#include "game/economy/PlayTimeLog.h"

#include "game/economy/GameTimeManager.h"

#include <cstdio>

std::string PlayTimeLog::Line() {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "play time %.1f s", Seconds());
    return buffer;
}

void PlayTimeLog::LateUpdate() {
    // Overwrites rather than adds, because GameDuration is already a running total; without a
    // clock the last reading stays.
    if (GameTimeManager* clock = GameTimeManager::Instance()) _current = clock->GameDuration();
}

void PlayTimeLog::OnDestroy() {
    _finished += _current;
    _current = 0;
}
