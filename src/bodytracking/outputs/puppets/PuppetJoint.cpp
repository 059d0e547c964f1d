/*
 * Records a part's pose when a joint is bound to it, so that the joint can be put back later or
 * measured against that rest. Reconstruct has to run before the other methods, which use the
 * transform it stores.
 */
#include "bodytracking/outputs/puppets/PuppetJoint.h"

namespace tk::body {

void PuppetJoint::Reconstruct(HumanoidBone bone, Transform& part) {
    // Checked before anything is stored, so a failed call keeps the earlier binding.
    if (!part.Parent()) throw std::logic_error("The joint " + part.object().name + " has no parent.");
    correspondence = bone;
    transform = part;
    BindingRotation = part.Rotation();
    BindingLocalRotation = part.LocalRotation();
    // Held in the parent's space: BindingForward and its siblings turn with the parent but not
    // with the joint itself.
    relativeForward = BindingLocalRotation * kForward;
    relativeRight = BindingLocalRotation * kRight;
    relativeUp = BindingLocalRotation * kUp;
    IsWellConstructed = true;
}

void PuppetJoint::Reset(RotationSpace space) const {
    if (space == RotationSpace::Self) {
        transform->SetLocalRotation(BindingLocalRotation);
    } else {
        transform->SetRotation(BindingRotation);
    }
}

void HandJoint::Reconstruct(HumanoidBone bone, Transform& part, Handedness hand) {
    PuppetJoint::Reconstruct(bone, part);
    // Brings angles from 0 to 360 into -180 to 180, so 350 becomes -10 and a yaw of 30 then
    // deviates by 40.
    const auto wrap = [](float degrees) { return degrees >= 180 ? degrees - 360 : degrees; };
    handedness = hand;
    RestYaw = wrap(part.LocalEuler().y);
    RestPitch = wrap(part.LocalEuler().x);
}

void HandJoint::SetRotation(float yaw, float pitch) {
    PuppetJointTransform().SetLocalEuler({pitch, yaw, 0});
    YawDeviation = yaw - RestYaw;
    PitchDeviation = pitch - RestPitch;
}

}  // namespace tk::body
