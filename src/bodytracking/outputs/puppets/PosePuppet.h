#pragma once

#include "bodytracking/outputs/puppets/PuppetRig.h"

namespace tk::body {

/// Turns a body rig to match a person's world landmarks. While the picture is mirrored, its right side follows the
/// person's left.
///
/// For a person in a T-pose who faces +z, the parts come out unrotated, but for the arms (forward down, up to the
/// front) and the hands (forward to the back, up out of the palm). A rig should rest that way.
class PosePuppet : public PuppetBase<PoseJoints, PoseJoint, IPoseJointProvider<PoseJoints>> {
public:
    /// Shifts a knee or an elbow the way it bends, so that a straight limb still has a plane. World units.
    struct PoleConfiguration {
        bool usePole = true;
        float forwardDistance = 0.2f, lateralDistance = 0.2f;
    };

    static const BoneMapping<PoseJoints> mapping;
    static const std::map<HumanoidBone, PoseJoints> reversedMapping;

    LandmarkProvider<PoseLandmarks> poseProvider;
    std::vector<PuppetBodyPart> centreBodyParts, rightBodyParts, leftBodyParts;
    bool generateEmptyCentreParts = false, generateEmptyRightParts = false, generateEmptyLeftParts = false;
    PoleConfiguration kneePoleConfiguration, elbowPoleConfiguration;
    float kneeSpacingBias = 0.03f;  ///< world units by which each knee is moved outwards

    const BoneMapping<PoseJoints>& HumanMapping() const override { return mapping; }
    const std::map<HumanoidBone, PoseJoints>& JointMapping() const { return reversedMapping; }

    /// The editor step: fills the empty part lists whose flag is set, from the names "Joint", ".R" and ".L".
    void OnValidate();

private:
    const PoseJoint& Read(int group, int index) const override;
    std::vector<PuppetBodyPart> GetPartsRange() const override;
    void ConstructJoint(PoseJoints joint, HumanoidBone bone) override { Joints(joint).Reconstruct(bone, Part(bone)); }
    void HookProviders() override { Follow(poseProvider, 0); }
    void CalculateTransforms() override;

    void CalculateTorso(HumanoidBone bone, float height) const;
    void CalculateHead() const;
    void CalculateArm(Handedness side) const;
    void CalculateLeg(Handedness side) const;
    Vec3 At(PoseLandmarks landmark) const;
    /// `ahead` and `outward` are 1 or -1 along the hips' forward and right axes.
    Vec3 Pole(Vec3 joint, const PoleConfiguration& pole, float ahead, float outward) const;
};

}  // namespace tk::body
