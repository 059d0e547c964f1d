#pragma once

#include "bodytracking/core/Helpers.h"
#include "bodytracking/core/Provider.h"
#include "bodytracking/core/Table.h"
#include "bodytracking/core/adapters/GroupStates.h"

namespace tk::body {

/// A provider that keeps its data in a table, and fills a group of it from each `From` that a source hands in.
template <class From, class Identifier, class Data>
class AdapterBase : public IProvider<Identifier, Data>, public GroupStates {
public:
    IProviderLifecycle* Lifecycle() final { return this; }
    int GroupSize() const final { return GroupStates::GroupSize(); }
    int DataCount() const final { return Helpers::GetLength<Identifier>(); }

protected:
    AdapterBase(int groupSize, float aliveThreshold)
        : GroupStates(groupSize, aliveThreshold), table(groupSize, Helpers::GetLength<Identifier>()) {}

    virtual void SelfUpdate(int group, const From& from) = 0;

    /// A group that is not ready ignores it.
    void Update(int group, const From& from) {
        if (!IsReady(group)) return;
        LifecycleStateUpdate(group);
        InvokeSelfUpdate(group, from);
    }
    void InvokeSelfUpdate(int group, const From& from) {
        ResumeIfTimedOut(group);
        if (!IsReady(group)) return;  // disposed by a handler
        SelfUpdate(group, from);
        OnUpdated().Fire(group);
    }

    Data& Element(int group, int index) { return table.Get(Checked(group), index); }
    void Set(int group, int index, const Data& data) { table.Set(Checked(group), index, data); }
    void Set(int group, Identifier identifier, const Data& data) { Set(group, static_cast<int>(identifier), data); }
    void DisposeElements(int group) requires IDisposableData<Data> {
        for (int index = 0; index < DataCount(); ++index) Element(group, index).Dispose();
    }
    /// Copies the group from a provider whose identifiers have the same numbers.
    template <class Other>
    void PassthroughConversion(int group, const IProvider<Other, Data>& provider) {
        for (int index = 0; index < DataCount(); ++index) Set(group, index, provider.Get(group, index));
    }

private:
    const Data& Read(int group, int index) const final { return table.Get(Checked(group), index); }

    TableGroup<Data> table;
};

}  // namespace tk::body
