#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// A component that runs timed sequences (coroutines) and delayed calls.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    /// Starts a sequence; it runs at once up to its first wait. Refused (empty handle, error line)
    /// on an object that is not active in the hierarchy.
    Coroutine StartCoroutine(Routine routine);
    /// Stops a sequence of this behaviour; harmless on a finished, stopped or empty handle.
    void StopCoroutine(const Coroutine& handle);
    /// Stops every sequence of this behaviour (delayed calls keep running).
    void StopAllCoroutines();
    /// Calls the callback after the given seconds of scaled time, unless cancelled first.
    void Invoke(std::function<void()> callback, float delay);
    /// Cancels every pending delayed call of this behaviour.
    void CancelInvoke();
    /// Whether a delayed call is pending.
    bool IsInvoking() const;
    /// Number of sequences (delayed calls included) that are still running.
    int RunningRoutineCount() const { return static_cast<int>(routines_.size()); }

private:
    friend class Scheduler;
    friend class Runtime;
    void StopEverything();
    std::vector<std::shared_ptr<detail::CoroutineState>> routines_;
};

} // namespace engine
