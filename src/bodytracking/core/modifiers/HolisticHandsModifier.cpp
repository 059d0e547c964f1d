/*
 * Places a hand's landmarks on the body's wrist, and judges from two streams of updates whether
 * the hand is still tracked. The update handlers count arrivals and set the lost state, which
 * PreCalculate reads while working out the wrist positions and the blended orientation. Modify
 * applies these to one landmark at a time, so PreCalculate must have run for the same frame.
 */
#include "bodytracking/core/modifiers/HolisticHandsModifier.h"

#include "bodytracking/core/Logger.h"

namespace tk::body {

using enum HandLandmarks;
using enum PoseLandmarks;

void HolisticHandsModifier::Awake() {
    if (adapterSettings.Null()) Logger::LogError("The adapter settings must be set.", object().name);
    filters.assign(Helpers::GetLength<HandLandmarks>(), OneEuroFilterVector3(fingerSmoothFrequency));
}

void HolisticHandsModifier::OnEnable() {
    const Tracked& subscriber = ready.Renew();
    poseSourceProvider.OnLandmarksUpdated().Add(subscriber, [this](int) { CountPoseUpdate(); });
    handSourceProvider.OnLandmarksUpdated().Add(subscriber, [this](int group) { CountHandUpdate(group); });
}

// With both counts at 10 and no further hand updates, the body's count goes to 11, 12 and 13; the
// difference of 3 then marks the hand as lost.
void HolisticHandsModifier::CountPoseUpdate() {
    if (!enable) return;
    ++pCount;
    if (OutOfStep()) isHandLost = true;
}

void HolisticHandsModifier::CountHandUpdate(int group) {
    if (!enable || group != GroupOf(handedness)) return;
    // Starting both counts afresh lets the hand be found again: otherwise the old gap would remain
    // and the next body update would report a loss.
    if (OutOfStep()) {
        isHandLost = false;
        pCount = hCount = 0;
    }
    ++hCount;
}

void HolisticHandsModifier::PreCalculate(float deltaTime, int /*dataCount*/) {
    const auto hand = [&](HandLandmarks point) { return handSourceProvider.Get(GroupOf(handedness), point).Position; };
    const auto body = [&](PoseLandmarks point) { return poseProvider.Get(0, point).Position; };
    // Under the mirror setting a left hand belongs to the body's right arm. `arm` takes left-side
    // names and flips them in that case.
    const bool rightArm = Helpers::FlipIf(adapterSettings.Mirror(), handedness) == Handedness::RIGHT;
    const auto arm = [&](PoseLandmarks onTheLeft) { return body(Helpers::FlipIf(rightArm, onTheLeft)); };

    handWrist = hand(WRIST);
    const Vec3 handForward = Normalized((hand(INDEX1) + hand(PINKY1)) / 2 - handWrist);
    const Vec3 handUp = Helpers::CalculateNormal(handWrist, hand(INDEX2), hand(RING2));
    const Vec3 handRight = Cross(handForward, handUp);
    handWorldRotation = Normalized(handWorldRotFilter.Filter(Quat::LookRotation(handUp, handForward), deltaTime));

    bodyWrist = arm(LEFT_WRIST);
    const Vec3 poseForward = Normalized(bodyWrist - arm(LEFT_ELBOW));
    const Vec3 poseUp = Helpers::CalculateNormal(arm(LEFT_SHOULDER), arm(LEFT_ELBOW), bodyWrist);
    const Quat poseWorldRotation = Quat::LookRotation(-poseUp, poseForward);

    const Vec3 torso = Normalized((body(LEFT_HIP) + body(RIGHT_HIP) - body(LEFT_SHOULDER) - body(RIGHT_SHOULDER)) / 2);
    // Compares the forearm with the direction from shoulders to hips: a dot product of -0.1 gives
    // minimumPoseBlend, and 0.7 gives 1.
    const float goal = Lerp(minimumPoseBlend, 1, (Dot(poseForward, torso) + 0.1f) / 0.8f);
    blendToBody = Lerp(blendToBody, goal, 20 * deltaTime);

    if (isHandLost) {
        // Points the hand along the forearm but keeps its roll: the cross product stands in for
        // handUp, square to the forearm.
        handRelativeRotation =
            Quat::LookRotation(Cross(handRight, poseForward), poseForward) * Inverse(poseWorldRotation);
    } else if (Angle(handWorldRotation, lastHandWorldRotation) > 0.01f) {
        // Skipped while the filtered hand rotation stands still, so the last relative rotation
        // goes on turning with the forearm.
        handRelativeRotation = handWorldRotation * Inverse(poseWorldRotation);
    }
    rotationFilter.UpdateParams(handOrientationFrequency, 1, 0, 1);
    handRelativeRotation = rotationFilter.Filter(handRelativeRotation, deltaTime);
    handOrientation = Lerp(handRelativeRotation * poseWorldRotation, poseWorldRotation, blendToBody);
}

void HolisticHandsModifier::Modify(int dataIndex, Landmark& current, Landmark& target, bool& stayAlive,
                                   float deltaTime) {
    OneEuroFilterVector3& filter = filters.at(dataIndex);
    filter.UpdateParams(fingerSmoothFrequency, 1, 0, 1);
    // The wrist's travel and turn are taken out first, so the filter smooths only what the fingers
    // do within the hand.
    const Vec3 local = filter.Filter(Inverse(handWorldRotation) * (target.Position - handWrist), deltaTime);
    current.Position = handOrientation * local + bodyWrist;
    stayAlive = true;
}

}  // namespace tk::body
