#pragma once

#include <string>
#include <vector>

#include "bodytracking/core/Flags.h"
#include "bodytracking/core/Lifecycle.h"

namespace tk::body {

/// As an adapter's alive threshold: use the main component's.
constexpr float kDefaultAliveThreshold = -1;

/// The lifecycle of an adapter's groups, whatever data they hold.
class GroupStates : public LifecycleEvents {
public:
    /// Logs each group that is still ready.
    ~GroupStates() override;

    int GroupSize() const override { return static_cast<int>(lastUpdateTimes.size()); }
    bool IsReady(int group) const final { return isReady.IsFlagSet(Checked(group)); }
    bool IsDisposed(int group) const final { return !IsReady(group); }
    bool IsAlive(int group) const final { return IsReady(group) && !IsTimedOut(group); }
    /// A group that never had data counts as timed out. A negative group asks about all.
    bool IsTimedOut(int group) const final { return timedOut.IsFlagSet(group); }
    bool IsAnyReady() const { return isReady.AnyFlagSet(); }

protected:
    GroupStates(int groupSize, float aliveThreshold);

    void Ready(int group);
    void Dispose(int group);
    void Tick(int group);
    /// Notes that the group has had an update just now.
    void LifecycleStateUpdate(int group);
    void ResumeIfTimedOut(int group);

    // Each hook runs before its event, but for SelfDispose, which lets subscribers read the data a last time.
    virtual void SelfReady(int /*group*/) {}
    virtual void SelfDispose(int /*group*/) {}
    virtual void SelfTimeout(int /*group*/) {}
    virtual void SelfResume(int /*group*/) {}
    virtual bool ShouldTimeout(int group) const;

    int Checked(int group) const {
        if (group < 0 || group >= static_cast<int>(lastUpdateTimes.size())) ThrowInvalid(group);
        return group;
    }
    /// The context of this adapter's log lines.
    std::string Describe() const;

private:
    [[noreturn]] static void ThrowInvalid(int group);
    void TimeOut(int group);

    Flags isReady{false};
    Flags timedOut{true};
    Flags timingOut;
    float timeoutThreshold;
    std::vector<float> lastUpdateTimes;
    const std::type_info* kind = &typeid(GroupStates);  ///< remembered, because a destructor sees only its own class
};

}  // namespace tk::body
