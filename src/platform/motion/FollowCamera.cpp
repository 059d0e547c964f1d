/*
 * Eases a smoothed anchor and heading towards the followed transform in each late frame, then
 * builds the camera's pose from them plus a shake that fades out. Snap and a long jump of the
 * target skip the easing by first setting the smoothed values to the target's own. Shake only
 * stores values, which the next late frames use up.
 */
#include "platform/motion/FollowCamera.h"

namespace tk {
namespace {

// Exponential decay makes the easing independent of frame rate: with a lag of 0.2 s, two frames of
// 0.1 s cover about 63 % of the gap, the same as one frame of 0.2 s.
float CatchUp(float lag) { return lag > 0 ? 1 - std::exp(-FrameTime() / lag) : 1; }

}  // namespace

void FollowCamera::Shake(float strength, float seconds) {
    shakeStrength = strength;
    shakeSeconds = shakeLeft = seconds;
}

void FollowCamera::OnEnable() {
    camera = object().Get<Camera>();
    Snap();
}

void FollowCamera::LateUpdate() {
    if (camera) camera->fieldOfView = fieldOfView;
    shakeLeft = std::max(shakeLeft - FrameTime(), 0.0f);
    if (!follow) return;

    const Vec3 target = follow->Position(), forward = follow->Forward();
    const float targetHeading = std::atan2(forward.x, forward.z) * kRadToDeg;
    // After a snap the distance is not even computed, so a stale lastTarget has no influence.
    if (!std::exchange(hasCaughtUp, true) || Distance(target, lastTarget) > teleportDistance) {
        anchor = target;
        heading = targetHeading;
    }
    lastTarget = target;
    // Taken before the anchor changes, because the next line also moves y, at the pace of
    // positionLag.
    const float height = Lerp(anchor.y, target.y, CatchUp(heightLag));
    anchor = Lerp(anchor, target, CatchUp(positionLag));
    anchor.y = height;
    heading = LerpAngle(heading, targetHeading, CatchUp(headingLag));

    const Quat turn = Quat::Euler(0, heading, 0);
    const Quat look = turn * Quat::LookRotation(aimOffset - followOffset);
    transform().SetPose({anchor + turn * followOffset + look * ShakeOffset(), look});
}

Vec3 FollowCamera::ShakeOffset() const {
    if (shakeLeft <= 0) return {};
    // shakeLeft starts equal to shakeSeconds and only falls, so a positive value here means the
    // divisor is positive too. Halfway through, the factor is half the strength.
    return Vec3{0.6f * std::sin(shakeLeft * 61), 0.8f * std::cos(shakeLeft * 47), 0} *
           (shakeStrength * shakeLeft / shakeSeconds);
}

void ImpulseSource::GenerateImpulse() const {
    for (FollowCamera* camera : scene().FindAll<FollowCamera>()) camera->Shake(strength, seconds);
}

}  // namespace tk
