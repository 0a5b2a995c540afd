/*
 * Provides a delayed callback sequence and a cached scene instance.
 */
#include "game/economy/ATimer.h"

#include "engine/core/Runtime.h"

ATimer* ATimer::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<ATimer>(true);
    return _instance.get();
}

void ATimer::OnDestroy() {
    // Only the cached instance clears the cache; destroying a duplicate leaves it intact.
    if (_instance.get() == this) _instance.Reset();
}

engine::Routine ATimer::TimerAsync(float duration, std::function<void()> callback) {
    co_await engine::WaitForSeconds(duration);
    if (callback) callback();
}
