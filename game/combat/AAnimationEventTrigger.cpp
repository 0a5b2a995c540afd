/*
 * Routes a clip event to a named hook: the event's text is matched against the registered records
 * in order, and the first match is raised.
 */
#include "game/combat/AAnimationEventTrigger.h"

#include <algorithm>

// Duplicates are judged by pointer, not name, so two records sharing a name both stay listed and
// CallEvent reaches the earlier one.
void AAnimationEventTrigger::AddEvent(std::shared_ptr<AnimEvent> newEvent) {
    if (!newEvent || std::find(events.begin(), events.end(), newEvent) != events.end()) return;
    events.push_back(std::move(newEvent));
}

void AAnimationEventTrigger::CallEvent(const std::string& eventName) {
    for (const auto& record : events) {
        if (record->eventName != eventName) continue;
        // The record is kept alive while its callbacks run, whatever they register meanwhile.
        const std::shared_ptr<AnimEvent> keep = record;
        keep->events.Raise();
        return;
    }
}

void AAnimationEventTrigger::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "CallEvent") CallEvent(event.stringParameter);
}
