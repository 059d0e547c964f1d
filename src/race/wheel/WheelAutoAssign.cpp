/*
 * Hands all attached joysticks to input player 0 when enabled, and again whenever one is connected
 * or disconnected.
 */
#include "race/wheel/WheelAutoAssign.h"

#include "platform/input/Joysticks.h"

namespace tk::race {
namespace {

void AssignAll() {
    InputPlayer& player = *Joysticks::Current().Player(0);
    // The whole list is gone through each time, so the handler needn't know which joystick caused
    // the event.
    for (const Joystick& joystick : Joysticks::Current().All()) player.AddJoystick(joystick.id);
    player.EnableMaps("Default");
}

}  // namespace

void WheelAutoAssign::OnEnable() {
    Joysticks& joysticks = Joysticks::Current();
    if (!joysticks.isReady) return;
    joysticks.onConnected.Add(*this, AssignAll);
    joysticks.onDisconnected.Add(*this, AssignAll);
    AssignAll();
}

void WheelAutoAssign::OnDisable() {
    Joysticks::Current().onConnected.Remove(*this);
    Joysticks::Current().onDisconnected.Remove(*this);
}

}  // namespace tk::race
