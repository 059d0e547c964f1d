#pragma once

#include "bodytracking/outputs/avatars/AvatarJointProvider.h"

namespace tk::body {

/// Has a humanoid character copy a body puppet and two hand puppets, as far as it is given them. The character must
/// wake in the pose that the puppets' rigs rest in.
class Avatar : public Component {
public:
    using PoseBinder = AvatarJointBoneProvider<PoseJoints, PoseJoint>;
    using HandBinder = AvatarJointBoneProvider<HandJoints, HandJoint>;

    Ref<AvatarSkeleton> avatarSkeleton;  ///< the one on this object, unless set
    PoseBinder pose;
    HandBinder rightHand, leftHand;

    /// Binds afresh. A binder that is given no puppet keeps its own, or seeks one.
    void ResetAvatar(PoseBinder::Puppet* poseProvider, HandBinder::Puppet* rightHandProvider,
                     HandBinder::Puppet* leftHandProvider);
    /// Unbinds, and leaves the character as it stands.
    void ReleaseAvatar();
    /// The editor step: finds the skeleton.
    void OnValidate();

private:
    void OnEnable() override { ResetAvatar(nullptr, nullptr, nullptr); }
    void OnDisable() override { ReleaseAvatar(); }

    void Drive(const auto& binder, HumanoidBone bone);
    void DriveHand(const HandBinder& binder, bool left);
};

}  // namespace tk::body
