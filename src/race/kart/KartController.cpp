/*
 * Drives the kart by pushing a physics sphere that the visible kart follows. Update reads the
 * steering, sets the targets for speed and rotation, runs the drift and animates the model;
 * FixedUpdate turns the smoothed values into forces and heading. A sharp turn starts a drift,
 * HoldDrift gathers driftPower, and Boost ends it with a reward if a level was reached. Neither
 * loop drives the kart until GameManager sets canMove.
 */
#include "race/kart/KartController.h"

#include "platform/animation/Tween.h"
#include "platform/input/Input.h"
#include "platform/input/TouchAxes.h"
#include "platform/physics/Physics.h"
#include "race/flow/GameManager.h"
#include "race/helpers/ExtensionMethods.h"
#include "race/pickups/PlayFX.h"

namespace tk::race {
namespace {

using ExtensionMethods::Remap;

// Direction of the acceleration in the screen plane, in degrees: (0, -1) gives -90 and (1, -1)
// gives -45. Without a reading there is no direction, and the result is 0.
float DeviceRoll() {
    const Vec3 down = Normalized(Input::Current().Acceleration());
    return down == Vec3{} ? 0 : std::atan2(down.y, down.x) * kRadToDeg;
}

void Tint(const std::vector<Ref<ParticleSystem>>& effects, Color color) {
    for (const auto& effect : effects) {
        if (effect) effect->startColor = color;
    }
}

void SetLocalRotation(const Ref<Transform>& part, Quat rotation) {
    if (part) part->SetLocalRotation(rotation);
}

}  // namespace

void KartController::Start() {
    if (!sphere || !kartNormal || !kartModel || !kartModel->Parent()) {
        LogError("[KartController] The sphere, the ground normal or the model is missing; the kart stays where it is.");
        // An empty sphere stops Update and FixedUpdate at their first test. That is why the
        // driving code uses the ground normal, the model and its parent without checking them.
        sphere = nullptr;
    }
    if (useMobileDeviceControls) {
        Device::Current().screen.orientation = ScreenOrientation::LandscapeLeft;
        RecalibrateTilt();
    }
    // The first two children of this object are the groups that hold the drift sparks.
    for (std::size_t i = 0; i < 2 && wheelParticles; ++i) {
        const SceneObject* group = wheelParticles->object().Child(i);
        if (!group) continue;
        for (const SceneObject* spark : group->Children()) primaryParticles.emplace_back(spark->Get<ParticleSystem>());
    }
    if (!flashParticles) return;
    for (auto* flash : flashParticles->object().GetAllInChildren<ParticleSystem>())
        secondaryParticles.emplace_back(flash);
}

void KartController::Update() {
    if (!sphere) return;
    // Done even before canMove, so the kart sits on its sphere during the countdown.
    transform().SetPosition(sphere->transform().Position() - kUp * 0.01f);
    if (!canMove) return;

    // Without a joystick the kart always accelerates. With one, ReadJoystick sets speed, so it
    // must run before speed is used below.
    if (!joystickControl) speed = acceleration;
    const float h = horizontalInput = joystickControl ? ReadJoystick() : GetSteeringInput();
    Steer(h);
    if (!drifting && std::abs(h) > driftStartThreshold) StartDrift(h);
    if (drifting) HoldDrift(h);
    if (drifting && !flag) Boost();

    // Takes the target and resets it to 0, so a frame that sets no speed or rotation lets the kart
    // ease off.
    currentSpeed = SmoothStep(currentSpeed, std::exchange(speed, 0), FrameTime() * 12);
    currentRotate = Lerp(currentRotate, std::exchange(rotate, 0), FrameTime() * 4);
    // UpdateSpeedometer uses this to tell a turn from a straight run.
    lastHorizontalInput = h;

    ShowTurn(h);
    TurnModel(h);
    SpinWheels(h);
    UpdateSpeedometer();
    // Drains half a bar per second, so a full one lasts about two seconds.
    if (crystalBoostActive && GameManager::instance) GameManager::instance->BoostFillerDecend(FrameTime() * 0.5f);
}

void KartController::FixedUpdate() {
    if (!canMove || !sphere) return;
    // The model rests a quarter turn round, so its negative right axis points ahead. In a drift
    // its pivot swings out, and the push follows the kart's own forward instead.
    sphere->AddForce((drifting ? transform().Forward() : -kartModel->Right()) * currentSpeed, ForceMode::Acceleration);
    sphere->AddForce(-kUp * gravity, ForceMode::Acceleration);

    const Vec3 euler = transform().Euler();
    // The target is built from the current yaw, so passing 360 causes no jump. A currentRotate of
    // 30 at a step of 0.02 s turns the kart by 3 degrees.
    transform().SetEuler(Lerp(euler, {0, euler.y + currentRotate, 0}, FrameTime() * 5));

    // In the air the lean is only shortened, so the kart keeps it until it lands.
    const auto ground = Raycast({transform().Position() + transform().Up() * 0.1f, -kUp}, 2, layerMask);
    kartNormal->SetRotation(
        Quat::FromTo(kUp, Lerp(kartNormal->Up(), ground ? ground->normal : Vec3{}, FrameTime() * 8)));
    // FromTo gives the lean only, so the heading has to be added again.
    kartNormal->Rotate({0, transform().Euler().y, 0});
}

void KartController::RecalibrateTilt() {
    // Until the new rest angle is known, tilt steering gives 0.
    isCalibrated = false;
    StartRoutine(CalibrateTilt());
}

Routine KartController::CalibrateTilt() {
    constexpr int kReadings = 20;
    co_await Seconds(0.75f);
    float sum = 0;
    for (int i = 0; i < kReadings; ++i) {
        // An arrow key stands in for a tilt. Taken for the phone's rest, it would pull the kart aside for the whole
        // race.
        while (Input::Current().KeyHeld("Left") || Input::Current().KeyHeld("Right")) co_await NextFrame();
        sum += DeviceRoll();
        co_await NextFrame();
    }
    // Cleared before steering comes back, so no tilt from before the calibration is carried over.
    smoothTiltInput = 0;
    tiltOffset = sum / kReadings;
    isCalibrated = true;
}

float KartController::GetSteeringInput() {
    if (useTouchAxisSteering) return Clamp(TouchAxes::Current().Smoothed("Horizontal"), -1, 1);
    if (!isCalibrated) return 0;
    currentTiltAngle = DeviceRoll();
    // DeltaAngle takes the short way round, even across 180 degrees. With a sensitivity of 1, a
    // rest of -90 and a roll of -75 give 15 / 30 = 0.5.
    float target = tiltSensitivity * DeltaAngle(tiltOffset, currentTiltAngle) / 30;
    // Only the target becomes 0 in the dead zone; the steering still glides back to it.
    if (std::abs(target) < tiltDeadZone) target = 0;
    smoothTiltInput = MoveTowards(smoothTiltInput, invertTilt ? -target : target, tiltSmoothing * FrameTime());
    return Clamp(smoothTiltInput, -1, 1);
}

// Returns the steering and also sets speed for this frame.
float KartController::ReadJoystick() {
    const auto read = [this](const std::string& axis) {
        const float value = TouchAxes::Current().Raw(axis);
        return std::abs(value) < joystickDeadZone ? 0 : value;
    };
    const float horizontal = read(joystickHorizontalAxis), vertical = read(joystickVerticalAxis);
    speed = vertical * acceleration * (vertical < 0 ? reverseMultiplier : 1);
    if (horizontal == 0 && vertical == 0) {
        // Letting go of the stick stops the turning at once, without easing, and ends a drift.
        rotate = currentRotate = 0;
        if (drifting) Boost();
    }
    return Clamp(horizontal, -1, 1);
}

void KartController::Steer(float input) {
    flag = std::abs(input) > steerThreshold;
    // Below the threshold rotate stays at the 0 that Update left, so the turn fades out.
    if (flag) rotate = input * steering;
}

void KartController::StartDrift(float h) {
    drifting = true;
    // The direction stays fixed for the whole drift, even if the driver steers the other way.
    driftDirection = h > 0 ? 1 : -1;
    Tint(primaryParticles, kClear);
    std::ranges::for_each(primaryParticles, Play);
    Transform& pivot = *kartModel->Parent();
    // The tween that straightened the pivot after the last drift may still run and would work
    // against the new turn.
    CompleteTweens(pivot);
    PunchPosition(pivot, transform().Up() * 0.2f, 0.3f, 5, 1);
}

void KartController::HoldDrift(float h) {
    const float intoTheTurn = h * static_cast<float>(driftDirection);
    // Steering fully into the turn gives 2, neutral 1 and fully against it 0, so the kart never
    // turns out of its drift.
    Steer(driftDirection, Remap(intoTheTurn, -1, 1, 0, 2));
    // Grows every frame, by 1 into the turn, 0.6 in neutral and 0.2 against it.
    driftPower += Remap(intoTheTurn, -1, 1, 0.2f, 1);
    UpdateDriftLevel();
}

// Each level is reached once per drift, while the power lies strictly inside its window: 30 gives
// mode 1, 60 mode 2 and 160 mode 3. Between windows, as at 120, mode and colour stay as they were.
void KartController::UpdateDriftLevel() {
    const struct {
        // A reference, so that setting it marks the controller's own field.
        bool& reached;
        float above, below;
    } levels[] = {{first, 25, 49}, {second, 50, 100}, {third, 150, INFINITY}};

    if (!first) c = kClear;
    bool flashes = false;
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        if (levels[i].reached || driftPower <= levels[i].above || driftPower >= levels[i].below) continue;
        levels[i].reached = flashes = true;
        driftMode = static_cast<int>(i) + 1;
        c = i < turboColors.size() ? turboColors[i] : kWhite;
    }
    Tint(primaryParticles, c);
    Tint(secondaryParticles, c);
    if (!flashes) return;
    if (const auto* shaker = vcam ? vcam->object().Get<ImpulseSource>() : nullptr) shaker->GenerateImpulse();
    std::ranges::for_each(secondaryParticles, Play);
}

void KartController::Boost() {
    drifting = false;
    // Must be read before ResetDriftPower sets it back to 0.
    if (driftMode > 0) {
        playBoostParticles();
        WidenView(boostedFOV, 1.5f, true);
    }
    ResetDriftPower();
    setWindParticle(false);
    Straighten();
}

void KartController::CrystalBoost() {
    playBoostParticles();
    setWindParticle(true);
    WidenView(60, 3, false);
    ResetDriftPower();
    StartRoutine(HideWindSoon());
    if (PlayFX::Instance) PlayFX::Instance->BoostEffect();
    // From now on Update drains the boost bar, until GameManager finds it empty and clears this.
    crystalBoostActive = true;
}

Routine KartController::HideWindSoon() {
    co_await RealSeconds(3);
    setWindParticle(false);
}

void KartController::ResetDriftPower() {
    driftPower = 0;
    driftMode = 0;
    first = second = third = false;
}

void KartController::Straighten() {
    Tint(primaryParticles, kClear);
    std::ranges::for_each(primaryParticles, Stop);
    // TurnModel turned this pivot during the drift and leaves it alone afterwards, so it is
    // brought back here.
    TweenLocalRotation(*kartModel->Parent(), {}, KartModelEaseinValue).SetEase(Ease::OutBack);
}

// Widens the view in 0.4 s, holds it and returns to the default in 0.5 s. A drift boost with a
// hold of 1.5 s takes 2.4 s in all.
void KartController::WidenView(float fieldOfView, float holdSeconds, bool showsWind) {
    if (!vcam) return;
    // Holds its own reference to the camera, because the tweens run on after this method has
    // returned.
    const auto show = [camera = vcam](float value) { camera->fieldOfView = value; };
    const auto widen = [this, show, showsWind](float value) {
        show(value);
        if (showsWind) setWindParticle(true);
    };
    TweenValue(*this, vcam->fieldOfView, fieldOfView, 0.4f, widen).OnComplete([=, this] {
        TweenDelayedCall(*this, holdSeconds, [=, this] { TweenValue(*this, fieldOfView, defaultFOV, 0.5f, show); });
    });
}

void KartController::turnOnKart() {
    for (const auto& exhaust : smoke) {
        if (exhaust) exhaust->object().SetActive(true);
    }
}

void KartController::setWindParticle(bool on) {
    if (WindFX) WindFX->object().SetActive(on);
}

void KartController::playBoostParticles() { std::ranges::for_each(TurboFlamesFX, Play); }

void KartController::ShowTurn(float h) {
    const bool right = h > 0.1f, left = h < -0.1f;
    if (Player) {
        Player->SetBool("right", right);
        Player->SetBool("left", left);
    }
    if (Tail) {
        Tail->SetBool("tailright", right);
        Tail->SetBool("tailleft", left);
    }
}

void KartController::TurnModel(float h) {
    if (drifting) {
        Transform& pivot = *kartModel->Parent();
        const auto direction = static_cast<float>(driftDirection);
        // Swings out by twice the angle when steering into the turn and by half of it when
        // steering against.
        const float yaw = KartModelAniAngle * direction * Remap(h * direction, -1, 1, 0.5f, 2);
        // LerpAngle takes the short way, so going from 350 to 10 does not spin the model right
        // round.
        pivot.SetLocalEuler({0, LerpAngle(pivot.LocalEuler().y, yaw, 0.2f), 0});
    } else {
        const Vec3 euler = kartModel->LocalEuler();
        kartModel->SetLocalEuler(Lerp(euler, {0, 90 + KartModelAniAngle * h, euler.z}, 0.2f));
    }
}

void KartController::SpinWheels(float h) {
    // Distance over radius gives radians: 10 units per second with a radius of 0.5 over 0.02 s is
    // 0.4, about 23 degrees. The lower limit keeps a radius of 0 from dividing by zero.
    const float step = Length(sphere->velocity) / std::max(wheelRadius, 0.0001f) * FrameTime() * kRadToDeg;
    // The front lies along the negative right axis, so a product of 0 or less means rolling
    // forwards.
    wheelSpin = Repeat(wheelSpin + (Dot(sphere->velocity, kartModel->Right()) <= 0 ? step : -step), 360);
    const Quat spin = Quat::AngleAxis(wheelSpin, kUp), turn = Quat::AngleAxis(15 * h, kForward);
    for (const auto& wheel : {frontLeftWheel, frontRightWheel}) SetLocalRotation(wheel, spin * turn);
    for (const auto& wheel : {backLeftWheel, backRightWheel}) SetLocalRotation(wheel, spin);
    SetLocalRotation(steeringWheel, Quat::Euler(-25, 90, 45 * h));
}

void KartController::UpdateSpeedometer() {
    if (!speedFillImage) return;
    const float sphereSpeed = Length(sphere->velocity);
    float target = maxSpeed == 0 ? 0 : Clamp01(sphereSpeed / maxSpeed);
    // Below this speed the bar shows the real share of maxSpeed; from there on it takes a fixed
    // fill for a drift level, a turn or a straight run, in that order.
    if (sphereSpeed >= slowSpeedThreshold) {
        target = driftMode > 0                                        ? boostFill
                 : std::abs(lastHorizontalInput) > turnInputThreshold ? turnFill
                                                                      : forwardFill;
    }
    speedFillImage->SetFillAmount(Lerp(speedFillImage->FillAmount(), target, FrameTime() * 8));
}

}  // namespace tk::race
