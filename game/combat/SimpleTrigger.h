#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Collider;
}

/// Forwards the trigger volume's enter and exit notifications as events.
class SimpleTrigger : public engine::Component {
public:
    /// Raised when a collider enters the volume.
    engine::Event<engine::Collider*> EnterTriggerEvent;
    /// Raised when a collider leaves the volume.
    engine::Event<engine::Collider*> ExitTriggerEvent;

    void OnTriggerEnter(engine::Collider& other) override { EnterTriggerEvent.Raise(&other); }
    void OnTriggerExit(engine::Collider& other) override { ExitTriggerEvent.Raise(&other); }
};
