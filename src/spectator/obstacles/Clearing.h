#pragma once

#include <vector>

#include "spectator/obstacles/WorkerBot.h"

/// The rules by which robots clear things, shared by obstacles and the blocks of walls.
namespace tk::spectator {

using Objects = std::vector<Ref<SceneObject>>;

/// Null for an index outside the list and for an empty entry.
template <class T>
T* EntryAt(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[index].Get() : nullptr;
}

/// The component on that entry's object, or null.
template <class T>
T* ComponentAt(const Objects& list, int index) {
    const SceneObject* object = EntryAt(list, index);
    return object ? object->Get<T>() : nullptr;
}

/// What each working robot and each tool in its hands adds to the speed of clearing.
struct ClearingBonuses {
    float perWorkerBotBonus = 0.25f;
    float bronzeToolBonus = 0.1f, silverToolBonus = 0.2f, goldToolBonus = 0.3f;
    float maxSpeedMultiplier = 5;

    float GetToolSpeedBonus(ToolType tool) const {
        return ByTier(tool, bronzeToolBonus, silverToolBonus, goldToolBonus);
    }
    /// From 1 to `maxSpeedMultiplier`. The tools are those of the working robots in `slots`.
    float SpeedMultiplier(int robots, const Objects& slots) const;
};

int CountWorking(const Objects& slots);
/// -1 when every slot is taken.
int FirstFreeSlot(const Objects& slots);

/// Hides the first `fill` of the pieces and shows the rest, unless `lastHidden` says that is how they stand.
void HidePieces(const Objects& pieces, float fill, int& lastHidden, bool force);

/// Seconds of room time since `last`, which is moved up to now.
float TakeRoomSeconds(double& last);

}  // namespace tk::spectator
