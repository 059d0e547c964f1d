#pragma once

#include "bodytracking/outputs/avatars/AvatarSkeleton.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace tk::body {

/// Keeps the avatar on its object standing on the person in the camera's picture, and moves that picture nearer or
/// farther until both are the same size. The camera must look along the world's z axis.
class FollowAvatarControllerExample : public Component {
public:
    struct BonePair {
        HumanoidBone bone1, bone2;
    };

    static const std::vector<HumanoidBone> DefaultPivotBones;
    static const std::vector<BonePair> DefaultScalePairBones;

    Ref<AvatarSkeleton> skeleton;
    SolutionSettingsProvider solutionSettingsProvider;
    NormalizedLandmarkProvider<PoseLandmarks> landmarkProvider;
    Ref<Camera> camera;
    Ref<Canvas> canvas;                                            ///< faces `camera`
    Ref<RectTransform> screenRectTransform;                        ///< the picture on it
    std::vector<HumanoidBone> pivotBones = DefaultPivotBones;      ///< their centre is put on the person's
    std::vector<BonePair> scalePairBones = DefaultScalePairBones;  ///< their lengths are matched to the person's
    float visibilityCutoff = 0.5f;
    float correctiveScaleFactor = 0.95f;
    float pushUp = 0;  ///< world units

    /// (0, 0) is the picture's corner at the camera's lower left, however the picture is turned.
    Vec3 NormalizedToWorld(Vec3 point) const;

private:
    struct CalculationResult {
        bool valid = false;
        Vec3 center;
    };

    void LateUpdate() override;

    NormalizedLandmark GetLandmark(HumanoidBone bone, bool worldSpace) const;
    Vec3 GetAvatarPosition(HumanoidBone bone, bool viewportSpace) const;
    /// The mean over the pivot bones whose landmarks are seen well enough.
    CalculationResult Centre(const auto& positionOf) const;
    CalculationResult ComputeLandmarks() const;
    CalculationResult ComputeAvatar() const;
    /// The person's size in the picture over the avatar's; 0 when no pair can be measured.
    float GetScaleFactorBasis() const;
};

}  // namespace tk::body
