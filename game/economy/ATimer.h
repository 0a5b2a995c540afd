#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>

/// Builds delayed callbacks as timed sequences that the caller runs on a component of its choice.
class ATimer : public engine::Behaviour {
public:
    /// The cached timer, or the first one found in the loaded scenes (inactive included); may be null.
    static ATimer* Instance();

    /// A sequence, not yet running, that waits `duration` seconds of scaled game time and then calls
    /// `callback` (when given). Stopping or destroying the component that runs it cancels the call.
    static engine::Routine TimerAsync(float duration, std::function<void()> callback);

    void OnDestroy() override;

private:
    static inline engine::Ref<ATimer> _instance;
};
