/*
 * Runs coroutines as timed sequences owned by behaviours. Starting one puts a shared state in its
 * owner's list and runs the body at once up to its first wait. That wait hands the suspended
 * handle to the current scheduler, which files the state under frame, end-of-frame or fixed-step
 * waits. When a list's turn comes, the scheduler takes it out and resumes what is due, and the
 * body then files itself again or ends. A nested sequence shares its caller's state, whose leaf is
 * the handle to resume next, while its root is the frame destroyed at the end.
 */
#include "engine/core/Routine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {
// Game time is stepped in float frame lengths; a wait that is due within this margin counts as due,
// so that, say, 0.05 s at 60 frames a second ends after exactly three frames.
constexpr double kTimeEpsilon = 1e-5;

Scheduler& CurrentScheduler() {
    return Runtime::Current()->scheduler();
}
} // namespace

// ---- Routine ---------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
    // Moving onto itself must do nothing: otherwise the frame would be destroyed and its dead
    // handle stored again.
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Routine::~Routine() {
    // After Release the handle is empty and the scheduler owns the frame. A routine that was never
    // started is destroyed here without its body having run.
    if (h_) h_.destroy();
}

// Chooses what runs after a body ends. A nested sequence makes its caller the leaf and switches
// straight to it, within the same resume. The outermost one marks the state finished and returns
// to Resume, which cleans up. If a stop was requested, the caller is not continued.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent && p.state && !p.state->stopRequested) {
        p.state->leaf = p.parent;
        return p.parent;
    }
    if (p.state && !p.parent) p.state->finished = true;
    return std::noop_coroutine();
}

// The exception is rethrown here just to read its message and does not reach the code that resumed
// the sequence. The stop request ends the whole chain, so a caller awaiting the failed sequence
// does not go on.
void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Debug::LogError("A timed sequence stopped on an error: " + what);
    if (state) state->stopRequested = true;
}

// The child takes over the shared state and becomes the leaf; returning its handle starts it at
// once.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    cp.state = parent.promise().state;
    cp.parent = parent;
    if (cp.state) cp.state->leaf = child;
    return child;
}

// ---- Waits -----------------------------------------------------------------------------------

void NextFrame::await_suspend(Routine::Handle h) {
    CurrentScheduler().Suspend(h, detail::WaitKind::NextFrame, 0, nullptr);
}
void WaitForSeconds::await_suspend(Routine::Handle h) {
    CurrentScheduler().Suspend(h, detail::WaitKind::Seconds, seconds, nullptr);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    CurrentScheduler().Suspend(h, detail::WaitKind::Realtime, seconds, nullptr);
}
void WaitUntil::await_suspend(Routine::Handle h) {
    CurrentScheduler().Suspend(h, detail::WaitKind::Until, 0, predicate);
}
void WaitWhile::await_suspend(Routine::Handle h) {
    CurrentScheduler().Suspend(h, detail::WaitKind::While, 0, predicate);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) {
    CurrentScheduler().Suspend(h, detail::WaitKind::EndOfFrame, 0, nullptr);
}
void WaitForFixedUpdate::await_suspend(Routine::Handle h) {
    CurrentScheduler().Suspend(h, detail::WaitKind::FixedUpdate, 0, nullptr);
}

bool Coroutine::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

// The condition holds a weak pointer, so waiting does not keep the other sequence's state alive,
// and an expired state counts as ended.
WaitUntil Coroutine::operator co_await() const {
    auto weak = state_;
    return WaitUntil([weak] {
        auto s = weak.lock();
        return !s || s->finished;
    });
}

// ---- Scheduler -------------------------------------------------------------------------------

Scheduler::~Scheduler() = default;

std::shared_ptr<detail::CoroutineState> Scheduler::Start(Behaviour* owner, Routine routine, bool isInvoke) {
    if (!routine.valid()) return nullptr;
    auto s = std::make_shared<detail::CoroutineState>();
    s->self = s;
    s->owner = owner;
    s->isInvoke = isInvoke;
    s->root = routine.Release();
    s->root.promise().state = s.get();
    s->leaf = s->root;
    // The owner's list must hold the state before the first Resume: a body without waits ends
    // inside that call, and Finish then looks for it there. The state returned may therefore
    // already be finished.
    owner->routines_.push_back(s);
    Resume(s);
    return s;
}

void Scheduler::Suspend(Routine::Handle h, detail::WaitKind kind, double seconds,
                        std::function<bool()> predicate) {
    detail::CoroutineState* s = h.promise().state;
    if (!s) return;
    s->leaf = h;
    s->wait = kind;
    // RunFrameWaits compares this with the current frame, so a wait begun in frame 10 is first
    // tested in frame 11.
    s->waitFrame = Time::frameCount();
    s->predicate = std::move(predicate);
    auto shared = s->self.lock();
    switch (kind) {
    case detail::WaitKind::Seconds:
        // The due time is fixed when the wait begins: 0.5 s asked for at 2.0 s is due at 2.5 s.
        s->resumeAt = Time::timeAsDouble() + seconds;
        frameWaits_.push_back(std::move(shared));
        break;
    case detail::WaitKind::Realtime:
        s->resumeAt = Time::unscaledTimeAsDouble() + seconds;
        frameWaits_.push_back(std::move(shared));
        break;
    case detail::WaitKind::EndOfFrame:
        endOfFrame_.push_back(std::move(shared));
        break;
    case detail::WaitKind::FixedUpdate:
        fixed_.push_back(std::move(shared));
        break;
    default:
        frameWaits_.push_back(std::move(shared));
        break;
    }
}

// Runs the leaf until it waits again or the sequence ends. The running flag makes Stop leave the
// frame alone meanwhile, and a stop asked for from inside is carried out once control is back
// here.
void Scheduler::Resume(const std::shared_ptr<detail::CoroutineState>& s) {
    if (s->finished || s->stopRequested) return;
    s->wait = detail::WaitKind::None;
    s->running = true;
    s->leaf.resume();
    s->running = false;
    if (s->finished || s->stopRequested) Finish(*s);
}

// A sequence that stops itself keeps running to its next wait or its end, because a coroutine's
// frame cannot be destroyed while it executes.
void Scheduler::Stop(detail::CoroutineState& s) {
    if (s.finished) return;
    s.stopRequested = true;
    if (!s.running) Finish(s);
}

void Scheduler::Finish(detail::CoroutineState& s) {
    // Erasing the state from the owner's list may drop the last reference to it, so one is held to
    // the end. Wait lists that still contain it skip it as finished.
    auto keepAlive = s.self.lock();
    s.finished = true;
    s.wait = detail::WaitKind::None;
    if (s.owner) {
        auto& list = s.owner->routines_;
        list.erase(std::remove(list.begin(), list.end(), keepAlive), list.end());
        s.owner = nullptr;
    }
    if (s.root) {
        // The handle is taken out first, and finished is already set, so a local's destructor that
        // calls Stop on this sequence returns at once.
        Routine::Handle root = std::exchange(s.root, {});
        s.leaf = {};
        root.destroy(); // runs the destructors of its locals and of the sequences nested in it
    }
}

void Scheduler::RunFrameWaits() {
    if (frameWaits_.empty()) return;
    const long long frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const double realNow = Time::unscaledTimeAsDouble();
    // The list is taken out because resumed sequences add themselves to frameWaits_ while the
    // batch is being walked.
    auto batch = std::move(frameWaits_);
    frameWaits_.clear();
    frameWaits_.reserve(batch.size());
    for (auto& s : batch) {
        if (s->finished || s->stopRequested) continue;
        if (s->waitFrame >= frame) {
            frameWaits_.push_back(std::move(s));
            continue;
        }
        bool ready = false;
        switch (s->wait) {
        case detail::WaitKind::NextFrame:
            ready = true;
            break;
        case detail::WaitKind::Seconds:
            ready = now + kTimeEpsilon >= s->resumeAt;
            break;
        case detail::WaitKind::Realtime:
            ready = realNow + kTimeEpsilon >= s->resumeAt;
            break;
        case detail::WaitKind::Until: {
            auto p = s->predicate;
            ready = !p || p();
            break;
        }
        case detail::WaitKind::While: {
            auto p = s->predicate;
            ready = !p || !p();
            break;
        }
        default:
            ready = true;
            break;
        }
        // The condition just called may have stopped this very sequence, which is then dropped
        // instead of filed again.
        if (s->finished || s->stopRequested) continue;
        if (ready)
            Resume(s);
        else
            frameWaits_.push_back(std::move(s));
    }
}

void Scheduler::RunEndOfFrame() {
    if (endOfFrame_.empty()) return;
    // A sequence that waits for the end of the frame again goes into the emptied list and so runs
    // next frame, not in this loop. Resume skips the stopped ones.
    auto batch = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& s : batch)
        Resume(s);
}

void Scheduler::RunFixedWaits() {
    if (fixed_.empty()) return;
    // As at the end of the frame, a sequence that waits again is left for the next step, even when
    // one frame holds several.
    auto batch = std::move(fixed_);
    fixed_.clear();
    for (auto& s : batch)
        Resume(s);
}

// ---- Behaviour -------------------------------------------------------------------------------

Behaviour::~Behaviour() {
    // The scheduler is reached through the current runtime, so nothing is stopped once there is
    // none.
    if (!routines_.empty() && Runtime::Current()) StopEverything();
}

// The routine exists by now but its body has not begun; when refused, it is destroyed with the
// parameter. The behaviour's own enabled flag is not tested.
Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogError("A timed sequence cannot start on '" +
                        (gameObject() ? gameObject()->name : std::string("?")) + "': the object is inactive");
        return Coroutine();
    }
    return Coroutine(CurrentScheduler().Start(this, std::move(routine), false));
}

void Behaviour::StopCoroutine(const Coroutine& handle) {
    auto s = handle.state_.lock();
    if (!s || s->finished || s->owner != this) return;
    CurrentScheduler().Stop(*s);
}

void Behaviour::StopAllCoroutines() {
    // Stop erases from routines_, so the loop walks a copy, which also keeps each state alive.
    auto copy = routines_;
    for (auto& s : copy)
        if (!s->isInvoke) CurrentScheduler().Stop(*s);
}

void Behaviour::StopEverything() {
    auto copy = routines_;
    for (auto& s : copy)
        CurrentScheduler().Stop(*s);
}

namespace {
// The parameters are taken by value because the coroutine outlives the call that made it. Even a
// delay of 0 calls back on a later frame, since a wait is not tested in the frame it began.
Routine DelayedCall(std::function<void()> callback, float delay) {
    co_await WaitForSeconds(delay);
    callback();
}
} // namespace

// On an inactive object the call is dropped without a message, unlike StartCoroutine.
void Behaviour::Invoke(std::function<void()> callback, float delay) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    CurrentScheduler().Start(this, DelayedCall(std::move(callback), delay), true);
}

void Behaviour::CancelInvoke() {
    auto copy = routines_;
    for (auto& s : copy)
        if (s->isInvoke) CurrentScheduler().Stop(*s);
}

// Still true inside the callback itself, because the sequence finishes after the callback returns.
bool Behaviour::IsInvoking() const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [](const auto& s) { return s->isInvoke && !s->finished; });
}

} // namespace engine
