/*
 * Finds the input player in Awake, or in Start if input was not ready by then, and polls its
 * buttons every frame. The displays call GetSteerValue for the steering, which is read on demand
 * and not stored.
 */
#include "race/wheel/WheelSteerReader.h"

#include "race/flow/GameManager.h"
#include "race/kart/KartController.h"

namespace tk::race {
namespace {

constexpr float kPaddleSpeed = 50;

}  // namespace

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

void WheelSteerReader::Update() {
    if (!inputPlayer || !Joysticks::Current().isReady) return;
    // The two flags latch the paddles: after a shift up, further presses of that paddle are
    // ignored until a shift down. Both start false, so either paddle works first.
    if (inputPlayer->Pressed("ShiftUp") && !Accelrate) {
        Shift(true);
        Log("Shift UP paddle pressed");
    }
    if (inputPlayer->Pressed("ShiftDown") && !Stop) {
        Shift(false);
        Log("Shift DOWN paddle pressed");
    }
    if (inputPlayer->Pressed("Restart")) Device::Current().LoadScene(scene().Name());
    if (inputPlayer->Pressed("Boost") && GameManager::instance && GameManager::instance->isBoostFull) {
        Log("Boost button pressed");
        if (kartController) kartController->CrystalBoost();
    }
}

void WheelSteerReader::Shift(bool up) {
    Accelrate = up;
    Stop = !up;
    // This sets the kart on the same object, whereas the boost goes to `kartController`.
    if (auto* kart = object().Get<KartController>()) kart->acceleration = up ? kPaddleSpeed : 0;
}

float WheelSteerReader::GetSteerValue() const {
    if (!inputPlayer || !Joysticks::Current().isReady) return 0;
    const float steer = inputPlayer->Axis("Steer");
    // Values outside the dead zone are not rescaled: with 0.1, an input of 0.09 gives 0 and 0.12
    // stays 0.12.
    return std::abs(steer) < deadzone ? 0 : Clamp(invert ? -steer : steer, -1, 1);
}

}  // namespace tk::race
