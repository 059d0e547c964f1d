#pragma once

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/motion/FollowCamera.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

namespace tk::race {

/// Drives the racer's kart. An unseen sphere carries the physics; this object follows it, turns with the steering,
/// and shows the model, whose nose points along its own -x axis.
class KartController : public Component {
public:
    // Steering by tilt or by the touch axis, always at full throttle.
    bool useMobileDeviceControls = true;  ///< lock the screen sideways and calibrate the tilt at the start
    bool useTouchAxisSteering = false;
    float tiltSensitivity = 2.5f;  ///< steering per 30 degrees
    float tiltDeadZone = 1;        ///< compared after the sensitivity
    float tiltSmoothing = 5;       ///< largest change of the steering in a second
    bool invertTilt = false;

    // The on-screen joystick, which also gives throttle and reverse.
    bool joystickControl = false;
    std::string joystickHorizontalAxis = "Horizontal", joystickVerticalAxis = "Vertical";
    float joystickDeadZone = 0.1f;
    float reverseMultiplier = 0.6f;

    // Handling. The track, the shop and the wheel write `acceleration`, `gravity` and `canMove`; the last write wins.
    bool canMove = false;
    float acceleration = 30;
    float gravity = 0.01f;
    float steering = 80;
    float steerThreshold = 0.08f, driftStartThreshold = 0.35f;
    LayerMask layerMask = kAllLayers;  ///< what counts as ground

    // Looks.
    float KartModelAniAngle = 8;        ///< degrees of yaw at full steering
    float KartModelEaseinValue = 0.5f;  ///< seconds to straighten after a drift
    float wheelRadius = 0.22f;
    float defaultFOV = 50, boostedFOV = 55;
    std::vector<Color> turboColors;  ///< one for each of the three drift levels

    // The speedometer shows the true speed only while the kart is slow.
    float maxSpeed = 30, slowSpeedThreshold = 10;
    float forwardFill = 0.7f, turnFill = 0.5f, boostFill = 0.9f;
    float turnInputThreshold = 0.2f;

    Ref<RigidBody> sphere;
    Ref<Transform> kartNormal;  ///< leans with the ground
    Ref<Transform> kartModel;   ///< its parent is the pivot that drifts and hops
    Ref<Transform> frontLeftWheel, frontRightWheel, backLeftWheel, backRightWheel, steeringWheel;
    Ref<Animator> Player, Tail;
    Ref<Transform> wheelParticles;  ///< has two groups of sparks
    Ref<Transform> flashParticles;
    Ref<ParticleSystem> WindFX;
    std::vector<Ref<ParticleSystem>> TurboFlamesFX, smoke;
    Ref<Image> speedFillImage;
    Ref<FollowCamera> vcam;

    /// The boost bar drains while this is set, and clears it when empty.
    bool crystalBoostActive = false;

    void turnOnKart();
    void setWindParticle(bool on);
    void playBoostParticles();
    void CrystalBoost();
    void RecalibrateTilt();

    void Steer(float input);
    void Steer(int direction, float amount) { rotate = steering * static_cast<float>(direction) * amount; }
    void StartTurnLeft() { ShowTurn(-1); }
    void StartTurnRight() { ShowTurn(1); }
    void StopTurn() { ShowTurn(0); }

    void Speed(float x) { currentSpeed = x; }
    float getSpeed() const { return acceleration; }
    void setSpeed(float x) { acceleration = x; }
    float getGravity() const { return gravity; }
    void setGravity(float x) { gravity = x; }
    void setCanDrive(bool b) { canMove = b; }

    /// -1 to 1, as of the last frame in which the kart could move.
    float SteeringInput() const { return horizontalInput; }
    bool IsDrifting() const { return drifting; }
    /// 0 until a drift reaches its first level, then 1 to 3.
    int DriftLevel() const { return driftMode; }

private:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    Routine CalibrateTilt();
    float GetSteeringInput();
    float ReadJoystick();

    void StartDrift(float h);
    void HoldDrift(float h);
    void UpdateDriftLevel();
    void Boost();
    Routine HideWindSoon();
    void ResetDriftPower();
    void Straighten();
    void WidenView(float fieldOfView, float holdSeconds, bool showsWind);

    void ShowTurn(float h);
    void TurnModel(float h);
    void SpinWheels(float h);
    void UpdateSpeedometer();

    float speed = 0, currentSpeed = 0;
    float rotate = 0, currentRotate = 0;
    float horizontalInput = 0, lastHorizontalInput = 0;
    bool flag = false;  ///< the steering is past its threshold in this frame

    bool drifting = false;
    int driftDirection = 1, driftMode = 0;
    float driftPower = 0;
    bool first = false, second = false, third = false;
    Color c = kClear;  ///< of the sparks

    bool isCalibrated = false;
    float tiltOffset = 0, currentTiltAngle = 0, smoothTiltInput = 0;

    float wheelSpin = 0;
    std::vector<Ref<ParticleSystem>> primaryParticles, secondaryParticles;
};

}  // namespace tk::race
