#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace tk {

struct RunningRoutine;

/// A sequence that waits. Start it with Component::StartRoutine, or `co_await` it from another routine.
///
/// A routine takes its parameters by value and is never a capturing lambda. g++ 12 miscompiles temporaries that own
/// memory inside a `co_await` expression: put those in a named local first.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct ReturnToCaller : std::suspend_always {
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
    };
    struct promise_type {
        RunningRoutine* running = nullptr;
        Handle caller;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        ReturnToCaller final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool await_ready() const { return false; }
    Handle await_suspend(Handle caller) const;
    void await_resume() const;

private:
    friend class Scheduler;
    explicit Routine(Handle coroutine) : handle(coroutine) {}

    Handle handle;
};

/// What a routine can wait for. For a condition, write `while (!ready) co_await NextFrame();`.
class [[nodiscard]] Wait {
public:
    enum class Kind { GameTime, RealTime, EndOfFrame };

    explicit Wait(Kind what, float howLong = 0) : kind(what), seconds(howLong) {}

    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const {}

private:
    Kind kind;
    float seconds;
};

inline Wait NextFrame() { return Wait(Wait::Kind::GameTime); }
/// A timed wait always lasts until the next frame at least.
inline Wait Seconds(float seconds) { return Wait(Wait::Kind::GameTime, seconds); }
inline Wait RealSeconds(float seconds) { return Wait(Wait::Kind::RealTime, seconds); }
inline Wait EndOfFrame() { return Wait(Wait::Kind::EndOfFrame); }

/// Names a started routine. True while that routine runs; stopping an empty or finished one does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> started) : running(std::move(started)) {}

    explicit operator bool() const;
    void Stop();

private:
    std::weak_ptr<RunningRoutine> running;
};

}  // namespace tk
