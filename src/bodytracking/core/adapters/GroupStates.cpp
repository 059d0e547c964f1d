#include "bodytracking/core/adapters/GroupStates.h"

#include "bodytracking/core/Bodyloom.h"
#include "bodytracking/core/Helpers.h"
#include "bodytracking/core/Logger.h"

namespace tk::body {
namespace {

constexpr float kNever = -std::numeric_limits<float>::infinity();

}  // namespace

GroupStates::GroupStates(int groupSize, float aliveThreshold)
    : timeoutThreshold(aliveThreshold == kDefaultAliveThreshold ? Bodyloom::Main().ProviderAliveThreshold()
                                                                : aliveThreshold),
      lastUpdateTimes(groupSize, kNever) {}

GroupStates::~GroupStates() {
    for (int group = 0; group < Flags::FLAG_COUNT; ++group) {
        if (isReady.IsFlagNotSet(group)) continue;
        Logger::LogInfo(fmt::format("This adapter was not properly disposed before being destroyed g={}", group),
                        TypeName(*kind));
    }
}

void GroupStates::Ready(int group) {
    if (IsReady(group)) return;
    kind = &typeid(*this);
    isReady.SetFlag(group);
    SelfReady(group);
    OnReady().Fire(group);
}

void GroupStates::Dispose(int group) {
    if (!IsReady(group)) return;
    if (!IsTimedOut(group) || lastUpdateTimes[group] == kNever) TimeOut(group);
    // A handler of the time-out may have disposed the group itself.
    if (!IsReady(group)) return;
    isReady.UnsetFlag(group);
    OnDisposed().Fire(group);
    SelfDispose(group);
}

void GroupStates::Tick(int group) {
    if (!IsTimedOut(Checked(group)) && ShouldTimeout(group)) TimeOut(group);
}

void GroupStates::LifecycleStateUpdate(int group) { lastUpdateTimes[Checked(group)] = Helpers::GetTime(); }

void GroupStates::ResumeIfTimedOut(int group) {
    if (!IsTimedOut(group)) return;
    SelfResume(group);
    timedOut.UnsetFlag(group);
    OnResumed().Fire(group);
}

bool GroupStates::ShouldTimeout(int group) const {
    return timeoutThreshold < Helpers::DeltaTime(lastUpdateTimes[group]);
}

std::string GroupStates::Describe() const { return TypeName(typeid(*this)); }

void GroupStates::ThrowInvalid(int group) { throw std::out_of_range(fmt::format("Group is invalid {}", group)); }

void GroupStates::TimeOut(int group) {
    // A group that never had data times out whenever it is disposed, so a handler that disposes it would never end.
    if (timingOut.IsFlagSet(group)) return;
    SelfTimeout(group);
    timedOut.SetFlag(group);
    timingOut.SetFlag(group);
    try {
        OnTimedOut().Fire(group);
    } catch (...) {
        timingOut.UnsetFlag(group);
        throw;
    }
    timingOut.UnsetFlag(group);
}

}  // namespace tk::body
