#include "race/wheel/WheelSteerReader.h"

namespace tk::race {

void WheelSteerReader::Awake() {
    if (!Joysticks::Current().isReady) {
        LogWarning("[WheelSteerReader] Joystick input is not ready yet. Will try again at start.");
        return;
    }
    inputPlayer = Joysticks::Current().Player(inputPlayerId);
    if (!inputPlayer) LogError("[WheelSteerReader] Input player {} was not found.", inputPlayerId);
}

void WheelSteerReader::Start() {
    if (inputPlayer || !Joysticks::Current().isReady) return;
    inputPlayer = Joysticks::Current().Player(inputPlayerId);
    if (!inputPlayer) LogError("[WheelSteerReader] The input player is still missing at start.");
}

float WheelSteerReader::GetSteerValue() const {
    if (!inputPlayer || !Joysticks::Current().isReady) return 0;
    const float steer = inputPlayer->Axis("Steer");
    return std::abs(steer) < deadzone ? 0 : Clamp(invert ? -steer : steer, -1, 1);
}

}  // namespace tk::race
