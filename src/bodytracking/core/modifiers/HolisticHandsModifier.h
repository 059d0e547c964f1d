#pragma once

#include <vector>

#include "bodytracking/core/modifiers/ModifierStack.h"
#include "bodytracking/core/modifiers/OneEuroFilter.h"

namespace tk::body {

/// Puts a tracked hand on the tracked body's wrist, turned by a blend of its own orientation and the forearm's. It
/// writes positions whatever `enable` says, so it goes last in a hand solution's stack.
class HolisticHandsModifier : public Modifier<Landmark> {
public:
    /// The hand counts as lost when it is this many updates behind the body.
    static constexpr int TRACKING_DESYNC_THRESHOLD = 3;

    Handedness handedness = Handedness::LEFT;
    SolutionSettingsProvider adapterSettings;
    LandmarkProvider<PoseLandmarks> poseProvider;        ///< the arm and torso
    LandmarkProvider<HandLandmarks> handSourceProvider;  ///< both hands, with their updates as they arrive
    LandmarkProvider<PoseLandmarks> poseSourceProvider;  ///< the body's updates as they arrive
    float fingerSmoothFrequency = 40;
    float handOrientationFrequency = 40;
    float minimumPoseBlend = 0.7f;  ///< the forearm's share with the arm raised; hanging, it has all

    void PreCalculate(float deltaTime, int dataCount) override;
    void Modify(int dataIndex, Landmark& current, Landmark& target, bool& stayAlive, float deltaTime) override;
    void PostCalculate(float /*deltaTime*/) override { lastHandWorldRotation = handWorldRotation; }

    bool IsHandLost() const { return isHandLost; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { ready.End(); }

    void CountPoseUpdate();
    void CountHandUpdate(int group);
    bool OutOfStep() const { return std::abs(pCount - hCount) >= TRACKING_DESYNC_THRESHOLD; }

    std::vector<OneEuroFilterVector3> filters;
    OneEuroFilterQuaternion rotationFilter{40}, handWorldRotFilter{30};
    Quat handWorldRotation, lastHandWorldRotation, handRelativeRotation, handOrientation;
    Vec3 handWrist, bodyWrist;
    float blendToBody = 0;
    bool isHandLost = false;
    int pCount = 0, hCount = 0;
    Subscription ready;
};

}  // namespace tk::body
