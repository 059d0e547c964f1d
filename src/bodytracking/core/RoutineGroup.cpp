#include "bodytracking/core/RoutineGroup.h"

namespace tk::body {

void RoutineGroup::StartAtIndex(int index, Routine routine) {
    if (!HasSlot(index)) return;
    slots[index].Stop();
    slots[index] = owner->StartRoutine(std::move(routine));
}

void RoutineGroup::StopAtIndex(int index) {
    if (HasSlot(index)) slots[index].Stop();
}

void RoutineGroup::StopAll() {
    for (RoutineHandle& slot : slots) slot.Stop();
}

bool RoutineGroup::HasSlot(int index) const {
    if (index >= 0 && index < Size()) return true;
    LogError("Index {0} is out of bounds for RoutineGroup.", index);
    return false;
}

}  // namespace tk::body
