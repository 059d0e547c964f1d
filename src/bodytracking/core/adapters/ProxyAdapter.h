#pragma once

#include "bodytracking/core/Bodyloom.h"
#include "bodytracking/core/adapters/AdapterBase.h"

namespace tk::body {

/// An adapter that converts another provider, group for group, inside that provider's own events. Make one with
/// CreateProxy.
template <class FromIdentifier, class FromData, class Identifier, class Data>
class ProxyAdapter : public AdapterBase<IProvider<FromIdentifier, FromData>, Identifier, Data> {
public:
    using Source = IProvider<FromIdentifier, FromData>;

    ProxyAdapter(int groupSize, Source* dataSource, float aliveThreshold = kDefaultAliveThreshold)
        : AdapterBase<Source, Identifier, Data>(groupSize, aliveThreshold), source(dataSource) {}
    ~ProxyAdapter() override { ticker.Stop(); }

    Source* DataSource() const { return source.Get(); }

    /// Follows the source from the moment it has a lifecycle.
    void Hook() {
        ticker.Stop();
        ticker = Bodyloom::Main().StartRoutine(HookAndTick());
    }
    void DisposeAll() {
        for (int group = 0; group < this->GroupSize(); ++group) this->Dispose(group);
        hooked.End();
        ticker.Stop();
    }

private:
    Routine HookAndTick() {
        while (!source || !source->CanRead(0) || !source->Lifecycle()) co_await NextFrame();
        const Tracked& subscriber = hooked.Renew();
        source->Events().OnUpdated().Add(subscriber, [this](int group) { Lifecycle_OnUpdated(group); });
        source->Events().OnReady().Add(subscriber, [this](int group) { Lifecycle_OnReady(group); });
        source->Events().OnDisposed().Add(subscriber, [this](int group) { Lifecycle_OnDisposing(group); });
        while (true) {
            Bodyloom::Main().Guarded([this] {
                for (int group = 0; group < this->GroupSize(); ++group) this->Tick(group);
            });
            co_await NextFrame();
        }
    }

    void Lifecycle_OnUpdated(int group) { this->Update(group, *source); }
    void Lifecycle_OnReady(int group) { this->Ready(group); }
    void Lifecycle_OnDisposing(int group) { this->Dispose(group); }

    Link<Source> source;
    RoutineHandle ticker;
    Subscription hooked;
};

/// Hooking can ready groups at once, and a constructor cannot reach the overrides that this needs.
template <class Proxy, class... Args>
std::unique_ptr<Proxy> CreateProxy(Args&&... args) {
    auto proxy = std::make_unique<Proxy>(std::forward<Args>(args)...);
    proxy->Hook();
    return proxy;
}

}  // namespace tk::body
