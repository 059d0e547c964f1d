#pragma once

#include <map>

#include "bodytracking/outputs/puppets/PuppetJoint.h"
#include "platform/animation/Animator.h"

namespace tk::body {

class AvatarSkeleton;

class ISkeletonJointDriver {
public:
    virtual ~ISkeletonJointDriver() = default;

    virtual void Initialize(Transform& jointAbsoluteParent, HumanoidBone bone) = 0;
    virtual void Update(AvatarSkeleton& skeleton) = 0;
    virtual void Dispose() = 0;
};

/// Gives a bone the turn that a puppet's joint has made since it was bound.
class DirectJointBoneDriver : public ISkeletonJointDriver {
public:
    explicit DirectJointBoneDriver(const PuppetJoint* followed) : joint(followed) {}

    Transform& JointTransform() const { return joint->PuppetJointTransform(); }

    /// `parent` carries the puppet's directions onto the character.
    void Initialize(Transform& parent, HumanoidBone driven) override;
    void Update(AvatarSkeleton& skeleton) override;
    void Dispose() override { initialized = false; }

private:
    Ref<const PuppetJoint> joint;
    Ref<Transform> jointAbsoluteParent;
    HumanoidBone bone = HumanoidBone::Hips;
    bool initialized = false;
};

/// A humanoid character's bones, with the pose they had when it woke, and at most one driver for each.
class AvatarSkeleton : public Component {
public:
    using Driver = std::shared_ptr<ISkeletonJointDriver>;

    struct AvatarSkeletonBone {
        Ref<Transform> bone;
        Quat bindingRotation;  ///< in the world

        Transform* BoneTransform() const { return bone.Get(); }
        Quat BindingRotation() const { return bindingRotation; }
    };

    Ref<Animator> animator;  ///< the one on this object, unless set

    void BindSkeleton();
    void ResetPose() const;
    /// The editor step: complains of an animator without a humanoid description.
    void OnValidate();

    /// A bone that has a driver keeps it.
    void SetDriver(HumanoidBone bone, Driver driver);
    // Both do nothing unless this is the bone's driver.
    void RequestUpdate(HumanoidBone bone, const Driver& driver);
    void RemoveDriver(HumanoidBone bone, const Driver& driver);

    bool HasBone(HumanoidBone bone) const { return bones.contains(bone); }
    Transform* GetTransform(HumanoidBone bone) const;
    // Both log a bone that the character lacks.
    Quat GetBindingRotation(HumanoidBone bone) const;
    void SetRotation(HumanoidBone bone, Quat rotation) const;

private:
    void Awake() override { BindSkeleton(); }
    const AvatarSkeletonBone* Expect(HumanoidBone bone) const;
    bool Drives(HumanoidBone bone, const Driver& driver) const;

    std::map<HumanoidBone, AvatarSkeletonBone> bones;
    std::map<HumanoidBone, Driver> activeDrivers;
};

}  // namespace tk::body
