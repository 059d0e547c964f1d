/*
 * Turns the work of robots into the removal of an obstacle. While robots work, each frame adds
 * room time multiplied by their speed to the fill, which decides the hidden rocks and the progress
 * bar and, outside a wall, is sent to the other devices. At fill 1 a standalone obstacle goes
 * through the coordinator, while a block of a wall notifies its parent and resets itself.
 */
#include "spectator/obstacles/ARObsticles.h"

#include "spectator/obstacles/RemoveObsticlesAR.h"
#include "spectator/obstacles/Walls.h"

namespace tk::spectator {

void ARObsticles::SetBotActive(int botIndex, bool active) {
    SceneObject* slot = EntryAt(WorkerBots, botIndex);
    if (!slot) return;
    slot->SetActive(active);
    RecountWorkers();
    UpdateProgressUI(true);
}

void ARObsticles::AdoptFill(float fill) {
    // With a fill of 0.5 here, an incoming 0.4 is ignored while robots work and adopted when none
    // does.
    currentFill = Clamp(fill, WorkerBotsCount > 0 ? currentFill : 0, 1);
    ApplyRocksFromFill(currentFill, false);
}

void ARObsticles::UpdateProgressUI(bool force) {
    if (ProgressFillImage) ProgressFillImage->SetFillAmount(currentFill);
    const bool shown = (!ShowUIOnlyWhenWorking || WorkerBotsCount > 0) && !(HideUIWhenComplete && currentFill >= 1);
    if (ProgressUIRoot && (force || ProgressUIRoot->IsActiveSelf() != shown)) ProgressUIRoot->SetActive(shown);
}

void ARObsticles::ResetEverything_SubMode() {
    currentFill = 0;
    _lastRocksOff = -1;
    SetAllActive(WorkerBots, false);
    SetAllActive(Rocks, false);
    RecountWorkers();
    UpdateProgressUI(true);
}

void ARObsticles::OnEnable() {
    // The result is dropped on purpose: it only moves the clock up, so the time spent disabled is
    // not credited as work.
    TakeRoomSeconds(_lastRoomClockTime);
    RecountWorkers();
    ApplyRocksFromFill(currentFill, true);
    UpdateProgressUI(true);
}

void ARObsticles::Update() {
    // Read before the check for robots, or the first robot to arrive would be credited with all
    // the idle time before it.
    const float seconds = TakeRoomSeconds(_lastRoomClockTime);
    if (WorkerBotsCount <= 0) return UpdateProgressUI(false);

    // At a base of 0.01 and a multiplier of 1.5, two seconds add 0.03.
    currentFill = Clamp01(currentFill + baseFillPerSecond * GetSpeedMultiplier() * seconds);
    const bool cleared = currentFill >= 1;
    ApplyRocksFromFill(currentFill, cleared);
    UpdateProgressUI(cleared);
    RemoveObsticlesAR* coordinator = IsSubMode() ? nullptr : RemoveObsticlesAR::Instance.Get();
    if (coordinator) coordinator->SyncObstacleFillNetwork(Index, currentFill);
    if (!cleared) return;

    if (IsSubMode()) {
        ParentBlocks->NotifySubCleared(SubIndex);
        ResetEverything_SubMode();
    } else if (coordinator) {
        coordinator->RemoveObs(true, Index);
    }
    object().SetActive(false);
}

}  // namespace tk::spectator
