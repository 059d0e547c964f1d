#pragma once

#include <string>
#include <vector>

#include "bodytracking/core/modifiers/ModifierStack.h"

namespace tk::body {

enum class RotationSpace { World, Self };

/// One joint of a puppet's rig, with the pose it had when it was bound.
class PuppetJoint : public Tracked {
public:
    Quat BindingRotation, BindingLocalRotation;
    bool IsWellConstructed = false;

    PuppetJoint() = default;
    PuppetJoint(HumanoidBone bone, Transform& part) { Reconstruct(bone, part); }

    /// Binds the transform, which must have a parent, as it stands.
    void Reconstruct(HumanoidBone bone, Transform& part);
    void Reset(RotationSpace space) const;

    const std::string& Name() const { return transform->object().name; }
    HumanoidBone Correspondence() const { return correspondence; }
    Transform& PuppetJointTransform() const { return *transform; }

    // The axes it was bound with, carried along by its parent.
    Vec3 BindingForward() const { return ParentRotation() * relativeForward; }
    Vec3 BindingRight() const { return ParentRotation() * relativeRight; }
    Vec3 BindingUp() const { return ParentRotation() * relativeUp; }

private:
    Quat ParentRotation() const { return Ref(transform->Parent())->Rotation(); }

    HumanoidBone correspondence = HumanoidBone::Hips;
    Ref<Transform> transform;
    Vec3 relativeForward, relativeRight, relativeUp;
};

class PoseJoint : public PuppetJoint {};

/// Angles are degrees, about the parent's y (yaw) and x (pitch).
class HandJoint : public PuppetJoint {
public:
    Handedness handedness = Handedness::LEFT;
    float RestYaw = 0, RestPitch = 0;
    float YawDeviation = 0, PitchDeviation = 0;

    void Reconstruct(HumanoidBone bone, Transform& part, Handedness hand);
    void SetRotation(float yaw, float pitch);
};

/// One entry of a rig.
struct PuppetBodyPart {
    std::string name;
    Ref<Transform> part;
    HumanoidBone correspondence = HumanoidBone::Hips;

    const std::string& Name() const { return name; }
    Transform& BodyPart() const { return *part; }
    HumanoidBone Correspondence() const { return correspondence; }
    void SetCorrespondence(HumanoidBone bone) { correspondence = bone; }
};

/// Which bone each joint stands for, in the order in which they are built and driven.
template <class Joint>
using BoneMapping = std::vector<std::pair<Joint, HumanoidBone>>;

template <class Indexer>
class IHandJointProvider : public IJointProvider<Indexer, HandJoint> {};

template <class Indexer>
class IPoseJointProvider : public IJointProvider<Indexer, PoseJoint> {
public:
    virtual const BoneMapping<Indexer>& HumanMapping() const = 0;
};

using IJointModifier = IModifier<PuppetJoint>;
using JointModifierStack = ModifierStack<PuppetJoint>;

}  // namespace tk::body
