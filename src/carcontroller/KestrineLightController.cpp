/*
 * Carries out light switching for the car, with a single routine for all blinking. The input
 * actions change the beam state or one of three signal flags; SetBeam derives its groups from the
 * state, while Blink reads the flags anew at each turn.
 */
#include "carcontroller/KestrineLightController.h"

#include "platform/input/InputActions.h"

namespace tk::Kestrine {

void KestrineLightController::Awake() {
    InputActions::Listen(*this, "OnLowBeamLight", &KestrineLightController::OnLowBeamLight);
    InputActions::Listen(*this, "OnHighBeamLight", &KestrineLightController::OnHighBeamLight);
    InputActions::Listen(*this, "OnLeftTurnSignal", &KestrineLightController::OnLeftTurnSignal);
    InputActions::Listen(*this, "OnRightTurnSignal", &KestrineLightController::OnRightTurnSignal);
    InputActions::Listen(*this, "OnHazardLights", &KestrineLightController::OnHazardLights);
}

void KestrineLightController::OnLeftTurnSignal() {
    // Ignored while the hazard lights run, so a turn signal cannot replace them.
    if (!hazardLightsActive) ToggleSignal(leftTurnActive);
}

void KestrineLightController::OnRightTurnSignal() {
    if (!hazardLightsActive) ToggleSignal(rightTurnActive);
}

void KestrineLightController::AllLightsOff() {
    AllBeamsOff();
    ReverseLightsOff();
    TurnLightsOff();
    BrakeLightsOff();
    HandbrakeLightOff();
}

void KestrineLightController::SetBeam(LightBeam beam) {
    currentBeam = beam;
    // The low headlights and the rear lights burn with either beam; the spotlights follow one beam
    // each.
    SetLight(lowBeamHeadlights, beam != LightBeam::off);
    SetLight(rearLights, beam != LightBeam::off);
    SetLight(lowBeamSpotlights, beam == LightBeam::low);
    SetLight(highBeamHeadlights, beam == LightBeam::high);
    SetLight(highBeamSpotlights, beam == LightBeam::high);
}

void KestrineLightController::SetTurnLights(bool left, bool right) {
    SetLight(leftTurnLights, left);
    SetLight(rightTurnLights, right);
}

void KestrineLightController::ToggleSignal(bool& signal) {
    // Read before the flags are cleared, because `signal` refers to one of them. With left
    // blinking, a press on right gives true, clears left and starts a new routine for right; a
    // second press gives false and leaves both sides dark.
    const bool wanted = !signal;
    blinking.Stop();
    TurnLightsOff();
    leftTurnActive = rightTurnActive = hazardLightsActive = false;
    signal = wanted;
    if (signal) blinking = StartRoutine(Blink());
}

Routine KestrineLightController::Blink() {
    while (true) {
        SetTurnLights(leftTurnActive || hazardLightsActive, rightTurnActive || hazardLightsActive);
        co_await Seconds(lightBlinkDelay);
        TurnLightsOff();
        co_await Seconds(lightBlinkDelay);
    }
}

}  // namespace tk::Kestrine
