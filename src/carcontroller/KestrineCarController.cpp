/*
 * Turns driver input into motor, brake and steering values on the wheel colliders once per physics
 * step. Input arrives either through ReadInputs and Drive or through the action messages, and both
 * leave their result in the same current and target fields, which the later steps read. Measure
 * runs last, so the speed that governs gear choice, torque and steering is the one from the
 * previous step.
 */
#include "carcontroller/KestrineCarController.h"

#include "carcontroller/KestrineLightController.h"
#include "carcontroller/KestrineSoundController.h"
#include "carcontroller/KestrineWheelFrictionController.h"
#include "platform/input/Input.h"
#include "platform/input/InputActions.h"

namespace tk::Kestrine {
namespace {

constexpr float kKmhPerMetrePerSecond = 3.6f;
/// Up to this speed the wheels turn to full lock.
constexpr float kFullLockSpeed = 20;
constexpr float kSliderRate = 15;

}  // namespace

void KestrineCarController::Awake() {
    // Front wheels first, then rear: SetFront and SetRear take the first and last two, and Steer
    // pairs the meshes by the same order.
    wheels = {frontLeftWheelCollider, frontRightWheelCollider, rearLeftWheelCollider, rearRightWheelCollider};
    InputActions::Listen(*this, "OnAccelerate", &KestrineCarController::OnAccelerate);
    InputActions::Listen(*this, "OnBrake", &KestrineCarController::OnBrake);
    InputActions::Listen(*this, "OnSteer", &KestrineCarController::OnSteer);
    InputActions::Listen(*this, "OnHandbrake", &KestrineCarController::OnHandbrake);
    InputActions::Listen(*this, "OnStartCar", &KestrineCarController::OnStartCar);
    if (isStarted) ShowEngineRunning();
}

void KestrineCarController::FixedUpdate() {
    if (auto_) ReadInputs();
    if (isStarted) Accelerate();
    // Brake must precede Handbrake: without foot braking it clears the brake torque of all four
    // wheels, which would undo the handbrake on the rear ones. Accelerate comes earlier still, so
    // that Handbrake can cancel its rear motor torque.
    Brake();
    Handbrake();
    Steer();
    SlowDown();
    TurnSteeringWheel();
    Measure();
}

void KestrineCarController::OnAccelerate(float value) {
    if (ObeysMessages()) currentAccelerationValue = value;
}

void KestrineCarController::OnBrake(float value) {
    if (!ObeysMessages()) return;
    currentBrakeValue = value;
    if (auto* lights = kestrineLightController.Get()) value > 0 ? lights->BrakeLightsOn() : lights->BrakeLightsOff();
}

void KestrineCarController::OnSteer(float value) {
    if (ObeysMessages()) targetSteerAngle = value * maxSteerAngle;
}

void KestrineCarController::OnHandbrake(float value) {
    // Taken in every input mode, unlike the other driving values, and Drive does not reset it.
    currentHandbrakeValue = value;
    const bool pulled = value > 0;
    if (auto* tyres = kestrineWheelFrictionController.Get())
        pulled ? tyres->StartDrifting(value) : tyres->StopDrifting();
    if (auto* lights = kestrineLightController.Get()) pulled ? lights->HandbrakeLightOn() : lights->HandbrakeLightOff();
}

void KestrineCarController::OnStartCar() {
    isStarted = !isStarted;
    if (isStarted) return ShowEngineRunning();
    if (kestrineLightController) kestrineLightController->AllLightsOff();
    if (kestrineSoundController) kestrineSoundController->TurnOffEngineSound();
    // FixedUpdate skips Accelerate while the engine is off, so the last torque would otherwise
    // stay on the wheels.
    ApplyMotorTorque(0);
}

void KestrineCarController::ShowEngineRunning() {
    if (kestrineLightController) kestrineLightController->MiscLightsOn();
    if (kestrineSoundController) kestrineSoundController->TurnOnEngineSound();
}

bool KestrineCarController::InAir() const {
    // A wheel that is not set counts as off the ground, so a car without wheels is in the air.
    return std::ranges::none_of(wheels, [](const auto& wheel) { return wheel && wheel->GroundHit(); });
}

void KestrineCarController::ReadInputs() {
    if (!keyboard) return Drive(uiAccelerate, uiReverse, uiTurnLeft, uiTurnRight);
    const Input& input = Input::Current();
    Drive(input.KeyHeld("W"), input.KeyHeld("S"), input.KeyHeld("A"), input.KeyHeld("D"));
}

void KestrineCarController::Drive(bool forward, bool back, bool left, bool right) {
    targetSteerAngle = maxSteerAngle * static_cast<float>(right - left);
    currentAccelerationValue = currentBrakeValue = 0;
    // Back brakes first and reverses later: at 30 km/h it sets the brake and keeps the gear, at 2
    // km/h or less it selects Reverse. Forward wins when both are held.
    if (!forward && back && currentSpeed > reverseEngageSpeedKmh) {
        currentBrakeValue = 1;
    } else if (forward || back) {
        SelectGear(forward ? AutomaticGears::Drive : AutomaticGears::Reverse);
        currentAccelerationValue = 1;
    }
}

void KestrineCarController::SelectGear(AutomaticGears gear) {
    if (std::exchange(currentGear, gear) == gear) return;
    const bool reverse = gear == AutomaticGears::Reverse;
    SetText(currentGearText_UI, reverse ? "R" : "D");
    SetText(currentGearText_Dashboard, reverse ? "R" : "D");
    if (auto* lights = kestrineLightController.Get()) reverse ? lights->ReverseLightsOn() : lights->ReverseLightsOff();
}

void KestrineCarController::Accelerate() {
    if (currentGear == AutomaticGears::Neutral) {
        if (accelerationSlider) accelerationSlider->SetValue(0);
        return;
    }
    const bool forward = currentGear == AutomaticGears::Drive;
    // Forward torque falls linearly with speed: at 50 of 100 km/h the factor is 0.5, and 1000
    // becomes 500 per driven wheel. Rolling backwards counts as 0, which gives full torque.
    // Reverse has no fade, just a cut at its limit.
    if (forward) speedFactor = InverseLerp(0, maxForwardSpeed, std::max(currentSpeed, 0.0f));
    const bool belowLimit = forward ? currentSpeed < maxForwardSpeed : std::abs(currentSpeed) < maxReverseSpeed;
    const bool pulling = currentAccelerationValue > 0 && belowLimit;
    if (pulling) ReleaseBrakes();
    ApplyMotorTorque(pulling ? horsePower * (forward ? 1 - speedFactor : -1) * currentAccelerationValue : 0);
    if (accelerationSlider) {
        accelerationSlider->SetValue(
            Lerp(accelerationSlider->Value(), currentAccelerationValue, FrameTime() * kSliderRate));
    }
}

void KestrineCarController::Brake() {
    if (currentBrakeValue > 0) return SetFront(&WheelCollider::brakeTorque, currentBrakeValue * brakePower);
    ReleaseBrakes();
    if (kestrineLightController) kestrineLightController->BrakeLightsOff();
}

void KestrineCarController::Handbrake() {
    const bool pulled = currentHandbrakeValue > 0;
    if (pulled) SetRear(&WheelCollider::motorTorque, 0);
    SetRear(&WheelCollider::brakeTorque, pulled ? currentHandbrakeValue * handbrakeForce : 0);
}

void KestrineCarController::Steer() {
    // Nothing is taken off up to 20 km/h; at 60, with a top speed of 100, (60 - 20) / (100 - 20) =
    // 0.5 halves a 30 degree target to 15.
    const float reduction = InverseLerp(kFullLockSpeed, maxForwardSpeed, std::abs(currentSpeed));
    currentSteerAngle = Lerp(currentSteerAngle, targetSteerAngle * (1 - reduction), FrameTime() * steeringSpeed);
    SetFront(&WheelCollider::steerAngle, currentSteerAngle);
    const std::array meshes{frontLeftWheelMesh, frontRightWheelMesh, rearLeftWheelMesh, rearRightWheelMesh};
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (wheels[i] && meshes[i]) meshes[i]->SetPose(wheels[i]->WorldPose());
    }
}

void KestrineCarController::SlowDown() {
    // Coasting needs acceleration, brake and handbrake all at zero; steering does not count.
    if (!vehicleRB || currentAccelerationValue != 0 || currentBrakeValue != 0 || currentHandbrakeValue != 0) return;
    vehicleRB->velocity = Lerp(vehicleRB->velocity, {}, FrameTime() * decelerationSpeed);
}

void KestrineCarController::TurnSteeringWheel() {
    if (!steeringWheel || !frontLeftWheelCollider) return;
    // With 15 of 30 degrees the lock is 0.5, which turns the steering wheel by -180 of 360
    // degrees. The zero test avoids a division by zero.
    const float lock = maxSteerAngle == 0 ? 0 : Clamp(frontLeftWheelCollider->steerAngle / maxSteerAngle, -1, 1);
    steeringWheel->SetLocalEuler({steeringWheel->LocalEuler().x, 0, -maxSteeringWheelRotation * lock});
}

void KestrineCarController::Measure() {
    stationary = std::ranges::all_of(
        wheels, [&](const auto& wheel) { return !wheel || std::abs(wheel->Rpm()) < stopThreshold; });
    // Only the motion along the car's forward axis counts, so sliding sideways reads as 0 and
    // rolling back as negative; 10 m/s ahead gives 36.
    currentSpeed = vehicleRB ? Dot(transform().Forward(), vehicleRB->velocity) * kKmhPerMetrePerSecond : 0;
    const std::string shown = fmt::format("{:.0f}", std::abs(currentSpeed));
    SetText(currentSpeedText_UI, shown);
    SetText(currentSpeedText_Dashboard, shown);
}

void KestrineCarController::ApplyMotorTorque(float torque) {
    // The undriven axle is written too, so no torque stays behind when the drive type changes.
    // With AWD both axles get the full value, not a share.
    SetFront(&WheelCollider::motorTorque, driveType == DriveTypes::RWD ? 0 : torque);
    SetRear(&WheelCollider::motorTorque, driveType == DriveTypes::FWD ? 0 : torque);
}

void KestrineCarController::SetFront(float WheelCollider::*value, float to) {
    for (const auto& wheel : std::span(wheels).first<2>()) {
        if (wheel) (*wheel).*value = to;
    }
}

void KestrineCarController::SetRear(float WheelCollider::*value, float to) {
    for (const auto& wheel : std::span(wheels).last<2>()) {
        if (wheel) (*wheel).*value = to;
    }
}

void KestrineCarController::ReleaseBrakes() {
    SetFront(&WheelCollider::brakeTorque, 0);
    SetRear(&WheelCollider::brakeTorque, 0);
}

}  // namespace tk::Kestrine
