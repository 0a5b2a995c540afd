#pragma once

#include "engine/animation/AnimationEvents.h"
#include "engine/core/Component.h"
#include "game/combat/AnimEvent.h"

#include <memory>
#include <string>
#include <vector>

/// Routes the animation clips' named events to the moves that registered for them.
class AAnimationEventTrigger : public engine::Component, public engine::AnimationEventListener {
public:
    /// The registered records, in order.
    std::vector<std::shared_ptr<AnimEvent>> events;

    /// Appends the record unless this very record is already listed.
    void AddEvent(std::shared_ptr<AnimEvent> newEvent);
    /// Runs the callbacks of the first record with exactly this name; nothing when none has it.
    void CallEvent(const std::string& eventName);

    /// Clip events named "CallEvent" carry the record's name as their text.
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
};
