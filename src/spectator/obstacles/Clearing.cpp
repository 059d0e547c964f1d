/*
 * Holds the arithmetic of clearing: speed from robots and tools, slot counts, hidden pieces and
 * elapsed room time. It keeps no state itself, so callers must hold on to the variables that
 * HidePieces and TakeRoomSeconds update.
 */
#include "spectator/obstacles/Clearing.h"

#include "platform/room/RoomClient.h"

namespace tk::spectator {
namespace {

bool IsWorking(const Ref<SceneObject>& slot) { return slot && slot->IsActive(); }

}  // namespace

float ClearingBonuses::SpeedMultiplier(int robots, const Objects& slots) const {
    // Two robots with a bronze and a silver tool give 1 + 0.5 + 0.1 + 0.2 = 1.8 at the default
    // bonuses.
    float multiplier = 1 + perWorkerBotBonus * robots;
    for (const auto& slot : slots) {
        if (const WorkerBot* robot = IsWorking(slot) ? slot->Get<WorkerBot>() : nullptr) {
            multiplier += GetToolSpeedBonus(robot->currentTool);
        }
    }
    return Clamp(multiplier, 1, maxSpeedMultiplier);
}

int CountWorking(const Objects& slots) { return static_cast<int>(std::ranges::count_if(slots, IsWorking)); }

int FirstFreeSlot(const Objects& slots) {
    const auto free = std::ranges::find_if(slots, [](const auto& slot) { return slot && !slot->IsActiveSelf(); });
    return free == slots.end() ? -1 : static_cast<int>(free - slots.begin());
}

void HidePieces(const Objects& pieces, float fill, int& lastHidden, bool force) {
    // Rounds down: of 10 pieces, a fill of 0.39 hides 3, and the last one goes only at fill 1.
    const int hidden = static_cast<int>(pieces.size() * Clamp01(fill));
    // A `lastHidden` of -1 matches no count, so the next call is sure to apply.
    if (std::exchange(lastHidden, hidden) == hidden && !force) return;
    for (int i = 0; i < std::ssize(pieces); ++i) SetActive(pieces[i], i >= hidden);
}

float TakeRoomSeconds(double& last) {
    const double now = Room().Time();
    return static_cast<float>(now - std::exchange(last, now));
}

}  // namespace tk::spectator
