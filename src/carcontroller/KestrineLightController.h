/*
 * Declares the switchboard for the car's lights, which works by activating and deactivating scene
 * objects. Beams form one state with three values, the indicators are three flags served by one
 * routine, and the other groups are switched directly, for instance by the car controller.
 */
#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace tk::Kestrine {

enum class LightBeam { off, low, high };

/// Switches the car's groups of lights, and blinks its indicators.
class KestrineLightController : public Component {
public:
    using Group = std::vector<Ref<SceneObject>>;

    Group lowBeamHeadlights, highBeamHeadlights, lowBeamSpotlights, highBeamSpotlights;
    Group rearLights, brakeLights, handbrakeLight, reverseLights;
    Group leftTurnLights, rightTurnLights, miscLights;
    LightBeam currentBeam = LightBeam::off;
    float lightBlinkDelay = 0.5f;  ///< seconds on, and seconds off

    // Input-action messages.
    void OnLowBeamLight() { currentBeam == LightBeam::off ? LowBeamOn() : AllBeamsOff(); }
    // From low this goes to high, but from high it goes to off, not back to low.
    void OnHighBeamLight() { currentBeam == LightBeam::high ? AllBeamsOff() : HighBeamOn(); }
    void OnLeftTurnSignal();
    void OnRightTurnSignal();
    // Not held back by a running signal: it replaces a turn signal, and a second press ends the
    // hazard lights.
    void OnHazardLights() { ToggleSignal(hazardLightsActive); }

    void AllBeamsOff() { SetBeam(LightBeam::off); }
    void LowBeamOn() { SetBeam(LightBeam::low); }
    void HighBeamOn() { SetBeam(LightBeam::high); }
    /// All but the misc group.
    void AllLightsOff();

    void MiscLightsOn() { SetLight(miscLights, true); }
    void MiscLightsOff() { SetLight(miscLights, false); }
    void ReverseLightsOn() { SetLight(reverseLights, true); }
    void ReverseLightsOff() { SetLight(reverseLights, false); }
    void BrakeLightsOn() { SetLight(brakeLights, true); }
    void BrakeLightsOff() { SetLight(brakeLights, false); }
    void HandbrakeLightOn() { SetLight(handbrakeLight, true); }
    void HandbrakeLightOff() { SetLight(handbrakeLight, false); }
    void TurnLightsOn() { SetTurnLights(true, true); }
    void SetHazardLightsOn() { SetTurnLights(true, true); }
    void TurnLightsOff() { SetTurnLights(false, false); }
    static void SetLight(const Group& group, bool on) { SetAllActive(group, on); }

private:
    void Awake() override;
    // Spares the misc group, which the car controller lights from its own Awake when the engine is
    // on.
    void Start() override { AllLightsOff(); }

    void SetBeam(LightBeam beam);
    void SetTurnLights(bool left, bool right);
    /// Flips one of the three signal flags and clears the others.
    void ToggleSignal(bool& signal);
    Routine Blink();

    // At most one is true, since ToggleSignal clears all three before it sets one.
    bool leftTurnActive = false, rightTurnActive = false, hazardLightsActive = false;
    RoutineHandle blinking;
};

}  // namespace tk::Kestrine
