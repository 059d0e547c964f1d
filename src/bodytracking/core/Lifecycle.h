#pragma once

#include "bodytracking/core/Link.h"
#include "platform/scene/Event.h"

namespace tk::body {

class IProviderLifecycle;

/// Carries the group's number.
using GroupEvent = Event<int>;

/// The ready event, which also tells a late subscriber of the groups that are ready already.
class ReadyEvent {
public:
    /// Without a lifecycle to ask, nothing is replayed.
    explicit ReadyEvent(const IProviderLifecycle* replayed) : lifecycle(replayed) {}

    void Add(const Tracked& subscriber, const GroupEvent::Handler& handler);
    void Remove(const Tracked& subscriber) { onReady.Remove(subscriber); }
    void Fire(int group) const { onReady.Fire(group); }

private:
    const IProviderLifecycle* lifecycle;
    GroupEvent onReady;
};

/// What happens to each group of a provider: ready; then any run of resumed, updated and timed out; then disposed.
/// Main thread only.
class IProviderLifecycle {
public:
    virtual ~IProviderLifecycle() = default;

    virtual int GroupSize() const = 0;

    virtual ReadyEvent& OnReady() = 0;
    virtual GroupEvent& OnDisposed() = 0;
    /// Comes before the update that brings the group to life, so the new data is not there yet.
    virtual GroupEvent& OnResumed() = 0;
    virtual GroupEvent& OnUpdated() = 0;
    virtual GroupEvent& OnTimedOut() = 0;

    virtual bool IsReady(int group) const = 0;
    virtual bool IsDisposed(int group) const = 0;
    virtual bool IsAlive(int group) const = 0;
    virtual bool IsTimedOut(int group) const { return !IsAlive(group); }
};

/// A lifecycle that keeps its own five events.
class LifecycleEvents : public IProviderLifecycle {
public:
    explicit LifecycleEvents(bool replaysReady = true) : ready(replaysReady ? this : nullptr) {}

    ReadyEvent& OnReady() final { return ready; }
    GroupEvent& OnDisposed() final { return disposed; }
    GroupEvent& OnResumed() final { return resumed; }
    GroupEvent& OnUpdated() final { return updated; }
    GroupEvent& OnTimedOut() final { return timedOut; }

private:
    ReadyEvent ready;
    GroupEvent disposed, resumed, updated, timedOut;
};

/// A lifecycle that is another one's.
class ForwardedLifecycle : public IProviderLifecycle {
public:
    int GroupSize() const override { return Followed().GroupSize(); }
    ReadyEvent& OnReady() final { return Followed().OnReady(); }
    GroupEvent& OnDisposed() final { return Followed().OnDisposed(); }
    GroupEvent& OnResumed() final { return Followed().OnResumed(); }
    GroupEvent& OnUpdated() final { return Followed().OnUpdated(); }
    GroupEvent& OnTimedOut() final { return Followed().OnTimedOut(); }
    bool IsReady(int group) const final { return Followed().IsReady(group); }
    bool IsDisposed(int group) const final { return Followed().IsDisposed(group); }
    bool IsAlive(int group) const final { return Followed().IsAlive(group); }

private:
    virtual IProviderLifecycle& Followed() const = 0;
};

}  // namespace tk::body
