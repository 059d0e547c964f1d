#pragma once

#include "bodytracking/core/Logger.h"
#include "bodytracking/core/RoutineGroup.h"
#include "bodytracking/core/adapters/AdapterBase.h"

namespace tk::body {

/// An adapter into which a backend component pushes raw results. Its time-outs are checked by routines on that owner.
template <class From, class Identifier, class Data>
class BackendAdapter : public AdapterBase<From, Identifier, Data> {
    using Base = AdapterBase<From, Identifier, Data>;

public:
    BackendAdapter(int groupSize, Component& backend, float aliveThreshold = kDefaultAliveThreshold)
        : Base(groupSize, aliveThreshold), cors(groupSize, backend), owner(backend) {}

    using Base::Update;

    void Ready(int group) {
        if (this->IsReady(group)) return;
        Base::Ready(group);
        cors.StartAtIndex(group, Ticker(group));
    }
    void ReadyAll() {
        for (int group = 0; group < this->GroupSize(); ++group) Ready(group);
    }

    void Dispose(int group) {
        if (!this->IsReady(group)) return;
        Base::Dispose(group);
        if (!owner) Logger::LogError("Adapter should be disposed before destroying adapter owner.", this->Describe());
        if (!this->IsReady(group)) cors.StopAtIndex(group);
    }
    void DisposeAll() {
        for (int group = 0; group < this->GroupSize(); ++group) Dispose(group);
    }

private:
    Routine Ticker(int group) {
        while (this->IsReady(group)) {
            owner->Guarded([&] { this->Tick(group); });
            co_await NextFrame();
        }
    }

    RoutineGroup cors;
    Ref<Component> owner;
};

}  // namespace tk::body
