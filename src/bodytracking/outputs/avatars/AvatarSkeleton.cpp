/*
 * Records the world rotation of each humanoid bone on waking, and later turns the bones through
 * their drivers. A binder asks for an update, the skeleton checks that the driver is the bone's
 * active one, and the driver calls back with a new world rotation built on the recorded one.
 * SetDriver and RemoveDriver keep to one driver per bone, so an old driver must be removed before
 * a new one is accepted.
 */
#include "bodytracking/outputs/avatars/AvatarSkeleton.h"

#include "bodytracking/core/Logger.h"

namespace tk::body {
namespace {

void ResetTree(const SceneObject& object, const std::map<const Transform*, Quat>& rotations) {
    for (SceneObject* child : object.Children()) {
        const auto found = rotations.find(&child->transform);
        // A transform that is no recorded bone keeps its local rotation, but its children are
        // still searched.
        if (found != rotations.end()) child->transform.SetRotation(found->second);
        ResetTree(*child, rotations);
    }
}

}  // namespace

void DirectJointBoneDriver::Initialize(Transform& parent, HumanoidBone driven) {
    jointAbsoluteParent = parent;
    bone = driven;
    initialized = true;
}

void DirectJointBoneDriver::Update(AvatarSkeleton& skeleton) {
    if (!joint || !joint->IsWellConstructed) {
        return Logger::LogWarning(
            "Tried to update with a badly constructed input. Make sure joint providers are running before "
            "dependencies.");
    }
    if (!initialized) {
        return Logger::LogWarning("Joint driver was not initialized before update was called! Must initialize first…");
    }
    // Carries the joint's forward and up through the parent's matrix, which gives the joint's
    // present rotation in the character's frame.
    const Mat4& carry = jointAbsoluteParent->Matrix();
    const Quat now = Quat::LookRotation(carry.Vector(JointTransform().Forward()), carry.Vector(JointTransform().Up()));
    // Read from the right: start at the bone's recorded rotation, undo the joint's bound rotation,
    // apply its present one. About a single axis, a joint bound at 30 degrees and now at 50, with
    // a bone recorded at 10, gives 50 - 30 + 10 = 30.
    skeleton.SetRotation(bone, now * Inverse(joint->BindingRotation) * skeleton.GetBindingRotation(bone));
}

void AvatarSkeleton::BindSkeleton() {
    OnValidate();
    bones.clear();
    // Without an animator the loop does not run and the map stays empty. Bones that the character
    // lacks get no entry, which is what HasBone goes by.
    for (int i = 0; animator && i < static_cast<int>(HumanoidBone::LastBone); ++i) {
        const auto bone = static_cast<HumanoidBone>(i);
        if (Transform* found = animator->BoneTransform(bone)) bones[bone] = {found, found->Rotation()};
    }
}

void AvatarSkeleton::ResetPose() const {
    if (!animator) return;
    // From the root down, because turning a bone carries those below it along.
    std::map<const Transform*, Quat> rotations;
    // Keyed by transform, since the walk down the tree meets transforms and not bone names.
    for (const auto& [bone, record] : bones) rotations[record.BoneTransform()] = record.BindingRotation();
    ResetTree(animator->object(), rotations);
}

void AvatarSkeleton::OnValidate() {
    if (!animator) animator = object().Get<Animator>();
    if (animator && animator->IsHumanoid()) return;
    Logger::LogError("The Animator that the AvatarSkeleton is using must have a humanoid avatar assigned.");
}

void AvatarSkeleton::SetDriver(HumanoidBone bone, Driver driver) {
    if (activeDrivers.contains(bone)) {
        Logger::LogError(
            fmt::format("Duplicate drivers on avatar ({}). Only one driver per joint is supported.", EnumName(bone)),
            object().name);
    } else if (HasBone(bone)) {
        activeDrivers[bone] = std::move(driver);
    } else {
        Logger::LogWarning(
            fmt::format("The avatar does not support driver {}, is the avatar correctly configued or missing bones?",
                        EnumName(bone)));
    }
}

void AvatarSkeleton::RequestUpdate(HumanoidBone bone, const Driver& driver) {
    // A driver that SetDriver refused, or that has been removed, is ignored here without a log.
    if (Drives(bone, driver)) driver->Update(*this);
}

void AvatarSkeleton::RemoveDriver(HumanoidBone bone, const Driver& driver) {
    if (!Drives(bone, driver)) return;
    driver->Dispose();
    activeDrivers.erase(bone);
}

Transform* AvatarSkeleton::GetTransform(HumanoidBone bone) const {
    return HasBone(bone) ? bones.at(bone).BoneTransform() : nullptr;
}

Quat AvatarSkeleton::GetBindingRotation(HumanoidBone bone) const {
    const AvatarSkeletonBone* record = Expect(bone);
    return record ? record->BindingRotation() : Quat{};
}

void AvatarSkeleton::SetRotation(HumanoidBone bone, Quat rotation) const {
    if (const AvatarSkeletonBone* record = Expect(bone)) record->bone->SetRotation(rotation);
}

const AvatarSkeleton::AvatarSkeletonBone* AvatarSkeleton::Expect(HumanoidBone bone) const {
    if (const auto found = bones.find(bone); found != bones.end()) return &found->second;
    Logger::LogError(
        fmt::format("Bone with identifier {} does not exist is that avatar correctly configured?", EnumName(bone)));
    return nullptr;
}

bool AvatarSkeleton::Drives(HumanoidBone bone, const Driver& driver) const {
    const auto active = activeDrivers.find(bone);
    // Compares the shared pointers, so another driver that follows the same joint does not match.
    return active != activeDrivers.end() && active->second == driver;
}

}  // namespace tk::body
