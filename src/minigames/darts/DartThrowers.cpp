/*
 * Turns touches into darts in two ways that end in the shared Launch. One measures a whole swipe
 * from press to lift, the other only the last moments of a flick, while a held button charges the
 * size of the splash. Both read the first touch once a frame, and both ask CanThrow before Launch,
 * which uses the camera, spawn point and template unchecked.
 */
#include "minigames/darts/DartThrowers.h"

#include "minigames/darts/Darts.h"
#include "platform/ui/Interface.h"

namespace tk::minigames {
namespace {

constexpr float kSwipeSpin = 20, kFlickSpin = 18;

template <class T>
T& GetOrAdd(SceneObject& object) {
    T* existing = object.Get<T>();
    return existing ? *existing : object.Add<T>();
}

const Touch* FirstTouch() { return Input::Current().Touches().empty() ? nullptr : &Input::Current().Touches().front(); }

}  // namespace

SceneObject& DartThrower::Launch(Vec3 direction, float speed, float spin) {
    SceneObject& dart = scene().Instantiate(dartTemplate, {spawnPoint->Position(), Quat::LookRotation(direction)});
    auto& body = GetOrAdd<RigidBody>(dart);
    body.interpolate = true;
    body.velocity = direction * speed;
    body.angularVelocity = arCamera->transform().Right() * spin;
    body.CallAfter("RemoveIfMissed", missedDartSeconds, [&body] {
        // Sticking makes the body kinematic, so the timer spares a dart that has lodged and
        // removes one that is still loose.
        if (!body.isKinematic) body.object().Destroy();
    });
    onThrown.Fire();
    return dart;
}

void ARDartThrowMobile::Update() {
    const Touch* touch = FirstTouch();
    // A cancelled touch lets the dart go as a lifted one does; one over a control is no swipe at all.
    if (!touch || IsOverControl(touch->position)) return;
    if (touch->phase == TouchPhase::Began) {
        tracking = true;
        touchStartPos = touch->position;
        touchStartTime = Time();
    } else if (touch->IsLifted() && std::exchange(tracking, false)) {
        const Vec2 swipe = touch->position - touchStartPos;
        const float length = Length(swipe);
        // The ratio is the upward part of the swipe: (60, 80) is 100 pixels long and gives 0.8,
        // which passes, while (80, 60) gives 0.6. The floor of 1 avoids dividing by zero.
        if (length < minSwipePixels || swipe.y / std::max(length, 1.0f) < minUpwardRatio) return;
        ThrowDart(length / std::max(Time() - touchStartTime, 0.01f));
    }
}

void ARDartThrowMobile::ThrowDart(float pixelsPerSecond) {
    if (!CanThrow()) return;
    // With the defaults, 600 pixels per second give 6 m/s, and from 1200 upward the speed stays at
    // 12.
    Launch(arCamera->transform().Forward(), Clamp(throwForceMultiplier * pixelsPerSecond, 0, maxSpeed), kSwipeSpin);
}

void ARDartThrowFlick::Start() {
    if (splashSizeSlider) {
        splashSizeSlider->minValue = 0;
        splashSizeSlider->maxValue = 1;
    }
    SetCharge(0);
}

void ARDartThrowFlick::SetCharge(float share) {
    if (splashSizeSlider) splashSizeSlider->SetValue(Clamp01(share));
    currentSplashMultiplier = Lerp(minSplashMultiplier, maxSplashMultiplier, share);
}

void ARDartThrowFlick::Update() {
    // The slider itself holds the charge between frames. At 0.7 per second it fills in about 1.4
    // seconds.
    if (isHoldingWhiteButton && splashSizeSlider) SetCharge(splashSizeSlider->Value() + fillSpeed * FrameTime());
    const Touch* touch = FirstTouch();
    if (!touch) return;
    if (touch->phase == TouchPhase::Began) {
        // Remembered for the whole touch, so a finger that began on a control throws nothing even
        // after sliding off it or releasing the button.
        touchStartedOnUI = isHoldingWhiteButton || IsOverControl(touch->position);
        samples.clear();
    }
    if (touchStartedOnUI || isHoldingWhiteButton) return;
    samples.push_back({touch->position, Time()});
    TrimOldSamples();
    if (!touch->IsLifted()) return;
    const float speed = ComputeFlickSpeedPixelsPerSec();
    // Speed times window is the distance covered in one window: 30 pixels in 0.1 seconds asks for
    // at least 300 pixels per second.
    if (speed * flickWindowSeconds >= minSwipePixels) ThrowFromFinger(touch->position, speed);
}

// Two samples are kept however old they are; otherwise a frame longer than the window would leave
// one, and the speed would come out as 0.
void ARDartThrowFlick::TrimOldSamples() {
    while (samples.size() > 2 && samples.front().time < Time() - flickWindowSeconds) samples.pop_front();
}

float ARDartThrowFlick::ComputeFlickSpeedPixelsPerSec() const {
    if (samples.size() < 2) return 0;
    return Distance(samples.front().pos, samples.back().pos) /
           std::max(samples.back().time - samples.front().time, 0.001f);
}

// Meets the finger's ray with a plane that faces the camera at aimPlaneDistance. A ray parallel to
// the plane, or one that meets it behind its origin, falls back to the point straight ahead.
Vec3 ARDartThrowFlick::AimPoint(Vec2 screenPosition) const {
    const Vec3 forward = arCamera->transform().Forward();
    const Vec3 straightAhead = arCamera->transform().Position() + forward * aimPlaneDistance;
    const Ray ray = arCamera->ScreenPointToRay(screenPosition);
    const float approach = Dot(ray.direction, forward);
    if (std::abs(approach) < 1e-6f) return straightAhead;
    const float distance = Dot(straightAhead - ray.origin, forward) / approach;
    return distance < 0 ? straightAhead : ray.At(distance);
}

void ARDartThrowFlick::ThrowFromFinger(Vec2 screenPosition, float pixelsPerSecond) {
    if (!CanThrow()) return;
    const Vec3 direction = Normalized(AimPoint(screenPosition) - spawnPoint->Position());
    SceneObject& dart = Launch(direction, Clamp(speedMultiplier * pixelsPerSecond, minSpeed, maxSpeed), kFlickSpin);
    GetOrAdd<DartSplashSize>(dart).splashSizeMultiplier = currentSplashMultiplier;
    if (!resetSliderAfterThrow || !splashSizeSlider) return;
    isHoldingWhiteButton = false;
    SetCharge(0);
}

void ARDartThrowFlick::StartHoldingWhiteButton() {
    // The touch is marked here too, in case Update saw it begin before the button reported its
    // press.
    isHoldingWhiteButton = touchStartedOnUI = true;
    samples.clear();
}

void ARDartThrowFlick::StopHoldingWhiteButton() {
    isHoldingWhiteButton = false;
    samples.clear();
}

}  // namespace tk::minigames
