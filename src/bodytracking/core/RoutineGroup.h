#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace tk::body {

/// A fixed number of slots, each running at most one routine on the owner. They stop with the group.
class RoutineGroup {
public:
    RoutineGroup(int size, Component& routineOwner) : owner(routineOwner), slots(size) {}
    ~RoutineGroup() { StopAll(); }
    RoutineGroup(const RoutineGroup&) = delete;
    RoutineGroup& operator=(const RoutineGroup&) = delete;

    void StartAtIndex(int index, Routine routine);
    void StopAtIndex(int index);
    void StopAll();
    bool IsRunning(int index) const { return HasSlot(index) && slots[index]; }
    int Size() const { return static_cast<int>(slots.size()); }

private:
    /// Logs a bad index.
    bool HasSlot(int index) const;

    Ref<Component> owner;
    std::vector<RoutineHandle> slots;
};

}  // namespace tk::body
