#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;
class Coroutine;

namespace detail {
struct CoroutineState;
} // namespace detail

/// A timed sequence: a function returning Routine that `co_await`s the wait kinds below.
/// Started with Behaviour::StartCoroutine, or awaited from another sequence (then it runs nested:
/// it starts at once and the caller resumes the moment it ends; stopping the caller stops it).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::CoroutineState* state = nullptr;
        Handle parent{};

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Whether the routine holds a sequence that has not been handed over.
    bool valid() const { return static_cast<bool>(h_); }

    /// Awaiting a routine runs it nested.
    struct NestedAwaiter {
        Handle child;
        Routine* owner;
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };
    NestedAwaiter operator co_await() & { return NestedAwaiter{h_, this}; }
    /// Awaiting a temporary routine: the awaiter keeps it alive for the duration of the wait.
    struct OwningAwaiter;
    OwningAwaiter operator co_await() &&;

private:
    friend class Behaviour;
    friend class Scheduler;
    Handle Release() { return std::exchange(h_, {}); }
    Handle h_{};
};

struct Routine::OwningAwaiter {
    Routine routine;
    bool await_ready() noexcept { return !routine.h_ || routine.h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        return NestedAwaiter{routine.h_, &routine}.await_suspend(parent);
    }
    void await_resume() noexcept {}
};

inline Routine::OwningAwaiter Routine::operator co_await() && {
    return OwningAwaiter{std::move(*this)};
}

/// Resumes the sequence on the next frame (after Update).
struct NextFrame {
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() noexcept {}
};

/// Resumes after the given seconds of scaled game time (on the first frame at or past that time).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() noexcept {}
};

/// Resumes after the given seconds of unscaled real time.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() noexcept {}
};

/// Resumes on the first later frame on which the condition holds (tested once per frame, from the next one).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() noexcept {}
};

/// Resumes on the first later frame on which the condition no longer holds.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() noexcept {}
};

/// Resumes at the end of the current frame (after rendering); from an end-of-frame step, the next one's.
struct WaitForEndOfFrame {
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() noexcept {}
};

/// Resumes right after the next physics step.
struct WaitForFixedUpdate {
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() noexcept {}
};

/// Weak handle to a running sequence. A finished or stopped handle is harmless.
class Coroutine {
public:
    Coroutine() = default;
    /// Whether the sequence is still running.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

    /// Awaiting a handle resumes once the sequence has ended (tested once per frame, from the next one).
    WaitUntil operator co_await() const;

private:
    friend class Behaviour;
    friend class Scheduler;
    explicit Coroutine(std::weak_ptr<detail::CoroutineState> s) : state_(std::move(s)) {}
    std::weak_ptr<detail::CoroutineState> state_;
};

} // namespace engine
