#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace platform {

class Component;
struct RoutineState;

// What a suspended routine waits for. The engine checks it at the matching point of the frame.
struct RoutineWait {
    enum class Kind { None, Seconds, RealSeconds, NextFrame, PhysicsStep, Until, Routine };
    Kind kind = Kind::None;
    double seconds = 0;
    double startTime = 0;
    unsigned long long startFrame = 0;
    unsigned long long startPhysicsStep = 0;
    std::function<bool()> until;
    std::weak_ptr<RoutineState> other;
};

// The return type of a routine: a member coroutine that co_awaits the waits below.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A started routine as the engine keeps it.
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

// Names a started routine for StopRoutine and for waiting on it; empty once it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->finished;
    }
    explicit operator bool() const { return IsRunning(); }
    const std::weak_ptr<RoutineState>& state() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
// Fills in the bookkeeping of a wait from the current world's clock.
void BeginWait(RoutineWait& wait);

template <class Setup>
struct WaitAwaiter {
    Setup setup;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        RoutineWait& w = h.promise().wait;
        w = RoutineWait{};
        setup(w);
        BeginWait(w);
    }
    void await_resume() const noexcept {}
};
template <class Setup>
WaitAwaiter<Setup> MakeWait(Setup s) { return WaitAwaiter<Setup>{std::move(s)}; }
}  // namespace detail

// Scaled seconds; 0 or less resumes at the next frame.
inline auto WaitForSeconds(double seconds) {
    return detail::MakeWait([seconds](RoutineWait& w) {
        w.kind = RoutineWait::Kind::Seconds;
        w.seconds = seconds;
    });
}
inline auto WaitForSecondsRealtime(double seconds) {
    return detail::MakeWait([seconds](RoutineWait& w) {
        w.kind = RoutineWait::Kind::RealSeconds;
        w.seconds = seconds;
    });
}
inline auto NextFrame() {
    return detail::MakeWait([](RoutineWait& w) { w.kind = RoutineWait::Kind::NextFrame; });
}
// Resumes after the next physics step (after its simulation and contacts).
inline auto WaitForPhysicsStep() {
    return detail::MakeWait([](RoutineWait& w) { w.kind = RoutineWait::Kind::PhysicsStep; });
}
// Checked once per frame from the next frame on.
inline auto WaitUntil(std::function<bool()> condition) {
    return detail::MakeWait([c = std::move(condition)](RoutineWait& w) mutable {
        w.kind = RoutineWait::Kind::Until;
        w.until = std::move(c);
    });
}
// Resumes once the other routine has ended (at once-per-frame resumption).
inline auto WaitFor(const RoutineHandle& other) {
    return detail::MakeWait([s = other.state()](RoutineWait& w) {
        w.kind = RoutineWait::Kind::Routine;
        w.other = s;
    });
}

}  // namespace platform
