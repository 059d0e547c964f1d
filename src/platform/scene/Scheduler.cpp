/*
 * Runs coroutines and delayed calls against the device clock. Start runs a routine up to its first
 * wait; Wait::await_suspend records what it waits for, and ResumeAll continues it once that is
 * due. Stopping or cancelling only marks an entry, because the lists may be in use at that moment;
 * Sweep later removes the marked entries and frees their coroutine frames.
 */
#include "platform/scene/Scheduler.h"

#include "platform/device/Device.h"
#include "platform/scene/Component.h"

namespace tk {
namespace {

/// Sixty frames of a sixtieth make one second, whatever the rounding.
constexpr double kTimeSlack = 1e-5;

const Clock& Now() { return Device::Current().clock; }

}  // namespace

// One record serves a whole chain of nested routines: outermost owns the chain's frames, while
// innermost is the point to resume.
struct RunningRoutine {
    Routine outermost;
    Ref<Component> owner;
    std::uint32_t ownerEpoch;
    Routine::Handle innermost;
    Wait::Kind waitingFor = Wait::Kind::GameTime;
    double due = 0;
    std::uint64_t frame = 0;
    bool ended = false;

    // The stored epoch is compared with the owner's current one, so a change there ends the
    // owner's earlier routines together.
    bool Alive() const { return !ended && owner && owner->RoutineEpoch() == ownerEpoch; }
};

std::coroutine_handle<> Routine::ReturnToCaller::await_suspend(Handle finished) const noexcept {
    const promise_type& promise = finished.promise();
    // A finished inner routine continues its caller directly. The outermost has no caller, and a
    // stopped chain must not go on, so both return control to Resume.
    if (promise.caller && promise.running->Alive()) return promise.caller;
    return std::noop_coroutine();
}

Routine::Handle Routine::await_suspend(Handle caller) const {
    handle.promise().caller = caller;
    // Passing the record down lets a Wait at any depth find it.
    handle.promise().running = caller.promise().running;
    return handle;
}

void Routine::await_resume() const {
    if (handle.promise().failure) std::rethrow_exception(handle.promise().failure);
}

void Wait::await_suspend(Routine::Handle waiting) const {
    RunningRoutine& running = *waiting.promise().running;
    running.innermost = waiting;
    running.waitingFor = kind;
    // Without the slack, rounding in the summed frame times could push a one-second wait to frame
    // 61 instead of 60.
    running.due = (kind == Kind::RealTime ? Now().realTime : Now().time) + seconds - kTimeSlack;
    running.frame = Now().frame;
}

RoutineHandle::operator bool() const {
    const auto routine = running.lock();
    return routine && routine->Alive();
}

void RoutineHandle::Stop() {
    if (const auto routine = running.lock()) routine->ended = true;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    const Routine::Handle handle = routine.handle;
    const auto running =
        std::make_shared<RunningRoutine>(RunningRoutine{std::move(routine), owner, owner.RoutineEpoch(), handle});
    // Must precede Resume, since the first Wait reads this pointer.
    handle.promise().running = running.get();
    routines.push_back(running);
    Resume(*running);
    return RoutineHandle(running);
}

void Scheduler::Resume(RunningRoutine& running) {
    running.innermost.resume();
    if (!running.outermost.handle.done()) return;
    running.ended = true;
    // Rethrows a failure kept in the promise, inside Guarded, so it is handled as one from the
    // owner's callbacks.
    running.owner->Guarded([&] { running.outermost.await_resume(); });
}

void Scheduler::CallAfter(Component& owner, std::string name, float seconds, std::function<void()> call) {
    calls.push_back({owner, std::move(name), Now().time + seconds - kTimeSlack, std::move(call)});
}

void Scheduler::Cancel(const Component& owner, std::string_view name) {
    for (DelayedCall& call : calls) {
        // Clears the owner instead of erasing, as RunTimed may be walking the list. An empty name
        // cancels all calls of this owner.
        if (call.owner.Get() == &owner && (name.empty() || call.name == name)) call.owner = nullptr;
    }
}

bool Scheduler::IsPending(const Component& owner, std::string_view name) const {
    return std::ranges::any_of(calls,
                               [&](const auto& call) { return call.owner.Get() == &owner && call.name == name; });
}

void Scheduler::RunTimed() {
    ResumeAll(Wait::Kind::GameTime);
    ResumeAll(Wait::Kind::RealTime);
    // Calls added by these calls lie beyond the fixed count and wait for a later pass.
    for (std::size_t i = 0, count = calls.size(); i < count; ++i) {
        if (!calls[i].owner || calls[i].due > Now().time) continue;
        // Moved out before running, because the call may add others and reallocate the list.
        // Clearing the owner keeps it from running again.
        const std::function<void()> call = std::move(calls[i].call);
        std::exchange(calls[i].owner, nullptr)->Guarded(call);
    }
}

void Scheduler::ResumeAll(Wait::Kind waitingFor) {
    const Clock& clock = Now();
    const bool timed = waitingFor == Wait::Kind::GameTime || waitingFor == Wait::Kind::RealTime;
    const double now = waitingFor == Wait::Kind::RealTime ? clock.realTime : clock.time;
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) {
        RunningRoutine& running = *routines[i];
        if (running.waitingFor != waitingFor || !running.Alive()) continue;
        // A wait of zero seconds is due immediately, so the frame number is what holds it until
        // the next frame.
        if (timed && (running.frame == clock.frame || running.due > now)) continue;
        Resume(running);
    }
}

void Scheduler::Sweep() {
    std::erase_if(routines, [](const auto& running) { return !running->Alive(); });
    std::erase_if(calls, [](const DelayedCall& call) { return !call.owner; });
}

}  // namespace tk
