/*
 * Carries a clip event from playback to the game's callbacks. DispatchAnimationEvent hands it to
 * the object's listeners, and AnimationEventHandlers, being one of them, runs the callbacks whose
 * name equals the event's function name. Callbacks sit in one list in the order registered, which
 * is also their calling order.
 */
#include "engine/animation/AnimationEvents.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

AnimationEventHandlers& AnimationEventHandlers::On(GameObject& go) {
    if (auto* existing = go.GetComponent<AnimationEventHandlers>()) return *existing;
    return *go.AddComponent<AnimationEventHandlers>();
}

void AnimationEventHandlers::Register(std::string functionName, Handler handler) {
    // Calling an empty std::function throws, so it is dropped here and OnAnimationEvent can call
    // its entries unchecked.
    if (!handler) return;
    handlers_.push_back(Entry{std::move(functionName), std::move(handler)});
}

void AnimationEventHandlers::Unregister(std::string_view functionName) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [&](const Entry& e) { return e.name == functionName; }),
                    handlers_.end());
}

int AnimationEventHandlers::HandlerCount(std::string_view functionName) const {
    return static_cast<int>(std::count_if(handlers_.begin(), handlers_.end(),
                                          [&](const Entry& e) { return e.name == functionName; }));
}

void AnimationEventHandlers::OnAnimationEvent(const AnimationEvent& event) {
    // Handlers may register or unregister while running: call a snapshot of the matching ones.
    std::vector<Handler> matching;
    // The copies also fix who runs: a handler added during this event waits for the next one, and
    // one removed during it still runs now.
    for (const auto& e : handlers_)
        if (e.name == event.functionName) matching.push_back(e.handler);
    for (const auto& h : matching)
        h(event.stringParameter);
}

namespace detail {

void DispatchAnimationEvent(GameObject& go, const AnimationEvent& event) {
    if (!go.IsAlive()) return;
    for (AnimationEventListener* listener : go.GetComponents<AnimationEventListener>())
        listener->OnAnimationEvent(event);
}

} // namespace detail

} // namespace engine
