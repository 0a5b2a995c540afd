#pragma once

#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {

/// What a suspended sequence is waiting for.
enum class WaitKind { None, NextFrame, Seconds, Realtime, Until, While, EndOfFrame, FixedUpdate };

/// One running sequence: its outermost frame, the innermost frame to resume, and its wait.
struct CoroutineState {
    std::weak_ptr<CoroutineState> self;
    Routine::Handle root{};
    Routine::Handle leaf{};
    Behaviour* owner = nullptr;
    bool isInvoke = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    WaitKind wait = WaitKind::None;
    long long waitFrame = 0;
    double resumeAt = 0;
    std::function<bool()> predicate;
};

} // namespace detail

/// Resumes suspended sequences at their points of the frame.
class Scheduler {
public:
    ~Scheduler();
    /// Starts a sequence owned by a behaviour and runs it up to its first wait.
    std::shared_ptr<detail::CoroutineState> Start(Behaviour* owner, Routine routine, bool isInvoke);
    /// Stops a sequence (deferred to its next wait when it is the one running now).
    void Stop(detail::CoroutineState& state);
    /// Registers the wait a sequence has just suspended on.
    void Suspend(Routine::Handle h, detail::WaitKind kind, double seconds, std::function<bool()> predicate);

    /// Frame phase: waits for the next frame, for seconds or on a condition.
    void RunFrameWaits();
    /// Frame phase: waits for the end of the frame.
    void RunEndOfFrame();
    /// Right after each physics step.
    void RunFixedWaits();
    /// Sequences currently suspended on a wait (for benchmarks and diagnostics).
    size_t PendingCount() const { return frameWaits_.size() + endOfFrame_.size() + fixed_.size(); }

private:
    void Resume(const std::shared_ptr<detail::CoroutineState>& state);
    void Finish(detail::CoroutineState& state);

    std::vector<std::shared_ptr<detail::CoroutineState>> frameWaits_;
    std::vector<std::shared_ptr<detail::CoroutineState>> endOfFrame_;
    std::vector<std::shared_ptr<detail::CoroutineState>> fixed_;
};

} // namespace engine
