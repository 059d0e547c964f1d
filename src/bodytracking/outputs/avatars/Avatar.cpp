/*
 * Connects up to three puppets, one for the body and one for each hand, to the drivers of one
 * skeleton. ResetAvatar restores the waking pose, lets go of old drivers, has each binder make new
 * ones, and then hands these to the skeleton bone by bone. After that the binders' own
 * subscriptions keep the pose up to date, until ReleaseAvatar.
 */
#include "bodytracking/outputs/avatars/Avatar.h"

#include "bodytracking/outputs/puppets/HandPuppet.h"
#include "bodytracking/outputs/puppets/PosePuppet.h"

namespace tk::body {

using enum HumanoidBone;

void Avatar::Drive(const auto& binder, HumanoidBone bone) {
    const AvatarSkeleton::Driver driver = binder.GetDriver(bone);
    if (!driver) return;
    // Needed before the first update: an uninitialized driver only warns and leaves its bone
    // alone.
    driver->Initialize(transform(), bone);
    avatarSkeleton->SetDriver(bone, driver);
}

void Avatar::ResetAvatar(PoseBinder::Puppet* poseProvider, HandBinder::Puppet* rightHandProvider,
                         HandBinder::Puppet* leftHandProvider) {
    OnValidate();
    if (!avatarSkeleton) return Logger::LogError("The avatar has no skeleton.", object().name);
    avatarSkeleton->ResetPose();
    ReleaseAvatar();
    pose.Reset(*avatarSkeleton, poseProvider, PosePuppet::mapping);
    rightHand.Reset(*avatarSkeleton, rightHandProvider, HandPuppet::GetMapping(Handedness::RIGHT));
    leftHand.Reset(*avatarSkeleton, leftHandProvider, HandPuppet::GetMapping(Handedness::LEFT));

    if (pose.HasProvider()) {
        for (const HumanoidBone bone :
             {Head, Hips, Spine, Chest, RightShoulder, RightUpperArm, RightLowerArm, RightUpperLeg, RightLowerLeg,
              RightFoot, LeftShoulder, LeftUpperArm, LeftLowerArm, LeftUpperLeg, LeftLowerLeg, LeftFoot}) {
            Drive(pose, bone);
        }
        // A bone takes one driver, and a second is refused with an error. The body puppet
        // therefore turns a hand only when that hand has no puppet of its own.
        if (!rightHand.HasProvider()) Drive(pose, RightHand);
        if (!leftHand.HasProvider()) Drive(pose, LeftHand);
    }
    DriveHand(rightHand, false);
    DriveHand(leftHand, true);
}

void Avatar::OnValidate() {
    if (!avatarSkeleton) avatarSkeleton = object().Get<AvatarSkeleton>();
}

void Avatar::ReleaseAvatar() {
    if (!avatarSkeleton) return;
    pose.Release(*avatarSkeleton);
    rightHand.Release(*avatarSkeleton);
    leftHand.Release(*avatarSkeleton);
}

void Avatar::DriveHand(const HandBinder& binder, bool left) {
    if (!binder.HasProvider()) return;
    Drive(binder, left ? LeftHand : RightHand);
    for (const HumanoidBone distal :
         {RightIndexDistal, RightMiddleDistal, RightRingDistal, RightLittleDistal, RightThumbDistal}) {
        // Steps back from each distal bone to the two listed before it, so a hand drives 5 x 3
        // finger bones and the hand bone itself. Counting backwards is harmless, because updates
        // follow the order of the binder's mapping.
        for (int back = 0; back < 3; ++back) {
            Drive(binder, Helpers::FlipIf(left, static_cast<HumanoidBone>(static_cast<int>(distal) - back)));
        }
    }
}

}  // namespace tk::body
