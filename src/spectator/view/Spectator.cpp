/*
 * Drains the cheer bar in every frame that finds it above empty, sends each new fill to the room,
 * and passes each fill that arrives on to the GameManager.
 */
#include "spectator/view/Spectator.h"

#include "race/flow/GameManager.h"
#include "race/protocol/RaceProperties.h"
#include "race/protocol/RemoteCalls.h"

namespace tk::spectator {

void Spectator::UpdatePlayerCheerBar(std::string, float fillValue) {
    if (race::GameManager::instance) race::GameManager::instance->UpdateCheerBar(fillValue);
}

void Spectator::Awake() {
    if (PV) PV->On<race::CheerBarUpdate>(*this, &Spectator::UpdatePlayerCheerBar, race::FromSpectator);
}

void Spectator::Start() {
    const Value& target = Room().LocalPlayer().Property(race::PROP_TARGET_PLAYER);
    if (!target.IsEmpty()) targetPlayerName = target.ToText();
}

void Spectator::Update() {
    if (CheerBar && CheerBar->FillAmount() > 0) ChangeFill(-0.1f * FrameTime());
}

void Spectator::ChangeFill(float by) {
    if (!CheerBar) return;
    CheerBar->SetFillAmount(CheerBar->FillAmount() + by);
    // Sends the resulting fill, not the step, so a device that missed one call is right again with
    // the next.
    if (PV) PV->Call(race::CheerBarUpdate{targetPlayerName, CheerBar->FillAmount()});
}

}  // namespace tk::spectator
