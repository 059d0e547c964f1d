#pragma once

#include "bodytracking/core/Logger.h"
#include "bodytracking/core/adapters/AdapterBase.h"

namespace tk::body {

/// An adapter that its owner ticks once a frame. The source's events only leave notes; each tick re-reads a group
/// whose source is fresh, so subscribers get one update a frame however often the source has one.
template <class FromIdentifier, class FromData, class Identifier, class Data>
class EngineAdapter : public AdapterBase<IProvider<FromIdentifier, FromData>, Identifier, Data> {
public:
    using Source = IProvider<FromIdentifier, FromData>;
    using Base = AdapterBase<Source, Identifier, Data>;

    EngineAdapter(int groupSize, Source* dataSource, float aliveThreshold = kDefaultAliveThreshold)
        : Base(groupSize, aliveThreshold), source(dataSource) {
        if (!source) Logger::LogError("Data source was null, please input a valid data source!", this->Describe());
    }

    Source* DataSource() const { return source.Get(); }

    /// The group becomes ready now if the source's is, and otherwise at the tick after that one does.
    void Ready(int group) {
        if (this->IsReady(group)) return;
        if (!subscription) Subscribe();
        readyDirty.UnsetFlag(group);
        if (source->Events().IsReady(group)) Base::Ready(group);
    }
    void ReadyAll() {
        for (int group = 0; group < this->GroupSize(); ++group) Ready(group);
    }

    void Tick(int group) {
        const bool readable = source && source->CanRead(group);
        if (this->IsReady(group)) {
            if (readable && !this->ShouldTimeout(group)) this->InvokeSelfUpdate(group, *source);
            if (disposeDirty.IsFlagSet(group) || !readable) DisposeGroup(group);
        } else if (readyDirty.IsFlagSet(group) && readable && source->Events().IsReady(group)) {
            readyDirty.UnsetFlag(group);
            Base::Ready(group);
        }
        Base::Tick(group);
    }
    void TickAll() {
        for (int group = 0; group < this->GroupSize(); ++group) Tick(group);
    }

    void Dispose(int group) {
        if (!this->IsReady(group)) return;
        DisposeGroup(group);
        readyDirty.UnsetFlag(group);
        if (!this->IsAnyReady()) subscription.End();
    }
    void DisposeAll() {
        for (int group = 0; group < this->GroupSize(); ++group) Dispose(group);
        readyDirty.UnsetAll();
        subscription.End();
    }

protected:
    virtual void Lifecycle_OnUpdated(int group) { this->LifecycleStateUpdate(group); }

private:
    void Subscribe() {
        IProviderLifecycle& lifecycle = source->Events();
        const Tracked& subscriber = subscription.Renew();
        lifecycle.OnUpdated().Add(subscriber, [this](int group) { Lifecycle_OnUpdated(group); });
        lifecycle.OnReady().Add(subscriber, [this](int group) { Lifecycle_OnReady(group); });
        lifecycle.OnDisposed().Add(subscriber, [this](int group) { Lifecycle_OnDisposing(group); });
    }
    void DisposeGroup(int group) {
        disposeDirty.UnsetFlag(group);
        Base::Dispose(group);
    }

    void Lifecycle_OnReady(int group) {
        // A source that restarts between two ticks is followed through both steps.
        if (!this->IsReady(group) || disposeDirty.IsFlagSet(group)) readyDirty.SetFlag(group);
    }
    void Lifecycle_OnDisposing(int group) {
        if (this->IsReady(group)) disposeDirty.SetFlag(group);
    }

    Link<Source> source;
    Flags readyDirty, disposeDirty;
    Subscription subscription;
};

}  // namespace tk::body
