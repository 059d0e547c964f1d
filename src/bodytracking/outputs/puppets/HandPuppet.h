#pragma once

#include "bodytracking/outputs/puppets/PuppetRig.h"

namespace tk::body {

/// Turns a hand rig to match one hand's world landmarks. While the picture is mirrored it reads the other group.
///
/// The wrist's forward axis runs along the fingers and its up axis out of the palm, so a curling finger's pitch is
/// negative. `rootBone` must be set to the wrist's bone.
class HandPuppet : public PuppetBase<HandJoints, HandJoint, IHandJointProvider<HandJoints>> {
public:
    /// Degrees from the joint's rest angles.
    struct PitchYawConstraint {
        HandJoints joint = HandJoints::Wrist;
        float yawMaxDeviation = 20, yawMinDeviation = -20;
        float pitchMaxDeviation = 90, pitchMinDeviation = -10;
    };

    Handedness handedness = Handedness::LEFT;
    LandmarkProvider<HandLandmarks> handProvider;
    PuppetJointProvider<PoseJoints, PoseJoint> optionalPosePuppet;  ///< when set, the rig hangs on that puppet's wrist
    std::vector<PuppetBodyPart> centreBodyParts;
    std::vector<PitchYawConstraint> digitConstraints;
    bool generateEmptyCentreParts = false, editFlipParts = false;

    static const BoneMapping<HandJoints>& GetMapping(Handedness hand);
    const BoneMapping<HandJoints>& HumanMapping() const override { return GetMapping(handedness); }
    /// Null, with an error line, for a handedness that is neither.
    const std::map<HumanoidBone, HandJoints>* JointMapping() const;

    /// The editor step: fills an empty part list from the names with "Joint", and exchanges the parts' sides, as the
    /// two flags ask.
    void OnValidate();

    /// The signed turn between two directions as seen along the axis, kept within the limits.
    static float AxisAngle(Vec3 relativeDirection, Vec3 direction, Vec3 rotationAxis, float minimumAngle,
                           float maximumAngle);
    // The same within the limits of that bone's constraint, if it has one.
    float AxisAngleYaw(Vec3 relativeDirection, Vec3 direction, Vec3 rotationAxis, HumanoidBone bone) const;
    float AxisAnglePitch(Vec3 relativeDirection, Vec3 direction, Vec3 rotationAxis, HumanoidBone bone) const;
    /// Leaves the bone as it is when either angle is not a number.
    void SetLocalRotation(HumanoidBone bone, float yaw, float pitch);

private:
    const HandJoint& Read(int group, int index) const override {
        return GetAbsoluteJoint(group, static_cast<HandJoints>(index));
    }
    void Awake() override;
    void Start() override;
    std::vector<PuppetBodyPart> GetPartsRange() const override { return centreBodyParts; }
    void ConstructJoint(HandJoints joint, HumanoidBone bone) override;
    void HookProviders() override { Follow(handProvider, GroupOf(handedness)); }
    void CalculateTransforms() override;

    /// False when the landmarks give the palm no direction.
    bool CalculatePalm();
    void CalculateFinger(HandJoints proximal, HandLandmarks knuckle);
    void CalculateThumb();
    /// Yaw and pitch alike: the joint's rest angle on that axis, and the members of its constraint that bound it.
    float AxisAngleWithin(Vec3 relativeDirection, Vec3 direction, Vec3 rotationAxis, HumanoidBone bone,
                          float HandJoint::*rest, float PitchYawConstraint::*least,
                          float PitchYawConstraint::*most) const;
    /// Throws for a bone that is not this hand's.
    HandJoints JointOf(HumanoidBone bone) const;
    HumanoidBone BoneOf(HandJoints joint) const { return HumanMapping()[static_cast<int>(joint)].second; }
    Vec3 At(HandLandmarks landmark) const;
    /// The direction of a digit's bone, 0 to 2.
    Vec3 Segment(HandLandmarks root, int bone) const;
    void FlipParts();

    std::map<HandJoints, PitchYawConstraint> digitConstraintsMap;
    Vec3 handUp, handForward, handRight;
};

/// Two hand puppets as one provider with the groups LEFT and RIGHT. It has no lifecycle, only an update event.
class PairHandPuppet : public Component, public IHandJointProvider<HandJoints> {
public:
    SolutionSettingsProvider settings;
    PuppetJointProvider<HandJoints, HandJoint> rightHand, leftHand;

    GroupEvent& OnUpdated() { return updated; }
    float LastUpdateTime() const { return lastUpdateTime; }

    /// Throws.
    IProviderLifecycle* Lifecycle() override;
    int GroupSize() const override { return 2; }
    int DataCount() const override { return rightHand.DataCount(); }
    const HandJoint& GetAbsoluteJoint(int group, HandJoints joint) const override;

private:
    const HandJoint& Read(int group, int index) const override;
    void OnEnable() override;
    void OnDisable() override { relay.End(); }

    GroupEvent updated;
    float lastUpdateTime = 0;
    Subscription relay;
};

}  // namespace tk::body
