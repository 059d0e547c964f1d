/*
 * Hides a taken pickup and brings it back at a moment on the room clock. The Notify methods only
 * send a call; GoAway and ComeBack change the state when a call is received. The egg and tool
 * classes differ just in their calls and in the objects they switch.
 */
#include "spectator/tools/PickupPoints.h"

#include "race/protocol/RemoteCalls.h"

namespace tk::spectator {

using namespace race;

Routine PickupPoint::EnableAtNetworkTime(double at) {
    while (Room().Time() < at) co_await NextFrame();
    ComeBack();
}

void PickupPoint::GoAway(double takenAt) {
    // A second taking while the pickup is away is dropped and doesn't lengthen the wait.
    if (std::exchange(isCoolingDown, true)) return;
    ShowPickup(false);
    // Nobody takes a pickup in the future: a time ahead of the room's is another device's doing, and would keep it
    // away.
    returnsAt = std::min(takenAt, Room().Time()) + delayTimer;
    // ComeBack can be called while a wait still runs, and that old wait would end this absence too
    // early.
    respawnRoutine.Stop();
    respawnRoutine = StartRoutine(EnableAtNetworkTime(returnsAt));
}

void PickupPoint::ComeBack() {
    ShowPickup(true);
    isCoolingDown = false;
}

/// Hiding the map stops the wait.
void PickupPoint::OnEnable() {
    // Waits for the rest of the time only. If `returnsAt` has passed meanwhile, the pickup is
    // shown without waiting for another frame.
    if (isCoolingDown && !respawnRoutine) respawnRoutine = StartRoutine(EnableAtNetworkTime(returnsAt));
}

void PickUpEgg::NotifyWorkerDisabled() {
    if (CanReportTaking()) view->Call(WorkerPickupDisabled{Room().Time()});
}

void PickUpEgg::NotifyWorkerEnabled() {
    if (view) view->Call(WorkerPickupEnabled{});
}

void PickUpEgg::Awake() {
    Listen<WorkerPickupDisabled, WorkerPickupEnabled>(*this, &PickUpEgg::RPC_WorkerDisabled,
                                                      &PickUpEgg::RPC_WorkerEnabled);
}

void PickUpEgg::SetWorkerState(bool active) {
    SetActive(EggFx, active);
    SetActive(PickupEff, !active);
}

void PickUpTools::NotifyToolDisabled() {
    if (CanReportTaking()) view->Call(ToolPickupDisabled{Room().Time()});
}

void PickUpTools::NotifyToolEnabled() {
    if (view) view->Call(ToolPickupEnabled{});
}

void PickUpTools::Awake() {
    Listen<ToolPickupDisabled, ToolPickupEnabled>(*this, &PickUpTools::RPC_ToolDisabled, &PickUpTools::RPC_ToolEnabled);
}

void PickUpTools::SetToolState(bool active) {
    SetActive(Tool, active);
    SetActive(PickupEff, !active);
}

}  // namespace tk::spectator
