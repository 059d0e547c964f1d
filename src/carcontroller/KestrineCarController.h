#pragma once

#include <array>

#include "platform/physics/WheelCollider.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

namespace tk::Kestrine {

class KestrineLightController;
class KestrineSoundController;
class KestrineWheelFrictionController;

enum class DriveTypes { RWD = -1, AWD = 0, FWD = 1 };
enum class AutomaticGears { Reverse = -1, Neutral = 0, Drive = 1 };

/// Drives a car on four wheel colliders, with an automatic gearbox. Speeds are km/h, torques N m, angles degrees.
class KestrineCarController : public Component {
public:
    float maxForwardSpeed = 100;  ///< Torque and steering lock both fade to nothing here.
    float maxReverseSpeed = 30;
    float horsePower = 1000;  ///< torque on each driven wheel
    float brakePower = 2000;
    float handbrakeForce = 3000;
    float maxSteerAngle = 30;
    float steeringSpeed = 5;         ///< per second
    float stopThreshold = 1;         ///< rpm
    float decelerationSpeed = 0.5f;  ///< per second, while coasting
    float maxSteeringWheelRotation = 360;
    DriveTypes driveType = DriveTypes::RWD;
    float reverseEngageSpeedKmh = 2;
    bool isStarted = true;
    /// Reads W, A, S, D or the on-screen buttons itself. Otherwise it obeys the driving messages.
    bool auto_ = true;
    bool keyboard = true;  ///< false for the on-screen buttons

    Ref<RigidBody> vehicleRB;
    Ref<WheelCollider> frontLeftWheelCollider, frontRightWheelCollider, rearLeftWheelCollider, rearRightWheelCollider;
    Ref<Transform> frontLeftWheelMesh, frontRightWheelMesh, rearLeftWheelMesh, rearRightWheelMesh;
    Ref<Transform> steeringWheel;
    Ref<Label> currentGearText_UI, currentGearText_Dashboard, currentSpeedText_UI, currentSpeedText_Dashboard;
    Ref<Slider> accelerationSlider;
    Ref<KestrineLightController> kestrineLightController;
    Ref<KestrineSoundController> kestrineSoundController;
    Ref<KestrineWheelFrictionController> kestrineWheelFrictionController;

    AutomaticGears currentGear = AutomaticGears::Drive;
    float currentSpeed = 0;  ///< negative backwards
    bool stationary = true;

    // Input-action messages.
    void OnAccelerate(float value);
    void OnBrake(float value);
    void OnSteer(float value);
    void OnHandbrake(float value);
    void OnStartCar();

    void OnUIAccelerate(bool pressed) { uiAccelerate = pressed; }
    void OnUIReverse(bool pressed) { uiReverse = pressed; }
    void OnUITurnLeft(bool pressed) { uiTurnLeft = pressed; }
    void OnUITurnRight(bool pressed) { uiTurnRight = pressed; }

    bool InAir() const;

private:
    void Awake() override;
    void FixedUpdate() override;

    bool ObeysMessages() const { return !auto_ && keyboard; }
    void ReadInputs();
    void Drive(bool forward, bool back, bool left, bool right);
    void SelectGear(AutomaticGears gear);
    void ShowEngineRunning();

    void Accelerate();
    void Brake();
    void Handbrake();
    void Steer();
    void SlowDown();
    void TurnSteeringWheel();
    void Measure();

    void ApplyMotorTorque(float torque);
    /// Sets one value of both wheels of an axle.
    void SetFront(float WheelCollider::*value, float to);
    void SetRear(float WheelCollider::*value, float to);
    void ReleaseBrakes();

    std::array<Ref<WheelCollider>, 4> wheels;
    float currentAccelerationValue = 0, currentBrakeValue = 0, currentHandbrakeValue = 0;
    float currentSteerAngle = 0, targetSteerAngle = 0;
    float speedFactor = 0;
    bool uiAccelerate = false, uiReverse = false, uiTurnLeft = false, uiTurnRight = false;
};

}  // namespace tk::Kestrine
