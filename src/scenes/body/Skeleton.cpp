/*
 * Holds the measurements of the T-posed figure, turns them into joints, and keeps a finished
 * figure at its ground height. Just the middle and the right side are written out; the left is
 * mirrored from them. `AddJoint` enters each joint in the skeleton map, where later bones look up
 * their parent, so the order of the lists matters.
 */
#include "scenes/body/Skeleton.h"

#include "bodytracking/core/Helpers.h"

namespace tk::scenes {

using enum HumanoidBone;

namespace {

constexpr float kAnkleHeight = 0.1f;
constexpr Vec3 kWrist{0.67f, 1.24f, 0};

Bone OnTheLeft(const Bone& right) {
    // Negating x moves a shoulder from 0.05 to -0.05. Its parent, Chest, lies in the middle and
    // has to come back from the flip unchanged.
    constexpr Vec3 kMirror{-1, 1, 1};
    return {body::Helpers::Flip(right.id), body::Helpers::Flip(right.parent), Scale(right.from, kMirror),
            Scale(right.to, kMirror)};
}

constexpr Bone kRightHand{RightHand, RightLowerArm, kWrist, kWrist + kRight * 0.125f};

}  // namespace

std::vector<Bone> BodyBones() {
    // `LastBone` is no joint of the figure, so `AddJoint` finds no parent for the hips and hangs
    // them on the root.
    std::vector<Bone> bones = {
        {Hips, LastBone, {0, 0.8f, 0}, {0, 0.92f, 0}}, {Spine, Hips, {0, 0.92f, 0}, {0, 1.08f, 0}},
        {Chest, Spine, {0, 1.08f, 0}, {0, 1.28f, 0}},  {Neck, Chest, {0, 1.28f, 0}, {0, 1.35f, 0}},
        {Head, Neck, {0, 1.35f, 0}, {0, 1.7f, 0}},
    };
    const Bone limbs[] = {
        {RightShoulder, Chest, {0.05f, 1.24f, 0}, {0.19f, 1.24f, 0}},
        {RightUpperArm, RightShoulder, {0.19f, 1.24f, 0}, {0.44f, 1.24f, 0}},
        {RightLowerArm, RightUpperArm, {0.44f, 1.24f, 0}, kWrist},
        kRightHand,
        {RightUpperLeg, Hips, {0.1f, 0.8f, 0}, {0.1f, 0.44f, 0}},
        {RightLowerLeg, RightUpperLeg, {0.1f, 0.44f, 0}, {0.1f, kAnkleHeight, 0}},
        {RightFoot, RightLowerLeg, {0.1f, kAnkleHeight, 0}, {0.1f, kAnkleHeight, 0.15f}},
    };
    // Each limb is followed at once by its mirror image, so both parents are present before the
    // next pair needs them.
    for (const Bone& limb : limbs) bones.insert(bones.end(), {limb, OnTheLeft(limb)});
    return bones;
}

std::vector<Bone> HandBones(body::Handedness side) {
    const struct {
        HumanoidBone proximal;
        Vec3 knuckle, step;
    } digits[] = {{RightThumbProximal, {0.03f, 0, 0.035f}, {0.027f, 0, 0.032f}},
                  {RightIndexProximal, {0.125f, 0, 0.054f}, kRight * 0.042f},
                  {RightMiddleProximal, {0.13f, 0, 0.018f}, kRight * 0.046f},
                  {RightRingProximal, {0.125f, 0, -0.018f}, kRight * 0.042f},
                  {RightLittleProximal, {0.115f, 0, -0.054f}, kRight * 0.034f}};
    std::vector<Bone> bones{kRightHand};
    for (const auto& digit : digits) {
        for (int i = 0; i < 3; ++i) {
            const Vec3 from = kWrist + digit.knuckle + digit.step * static_cast<float>(i);
            // Counts on the three joints of a digit having consecutive enum values. The index
            // finger starts at x = 0.67 + 0.125 = 0.795 and goes on at 0.837 and 0.879.
            bones.push_back({static_cast<HumanoidBone>(static_cast<int>(digit.proximal) + i),
                             i == 0 ? RightHand : bones.back().id, from, from + digit.step});
        }
    }
    // Mirrored last, because the loop above chains its parents by their right-hand ids.
    if (side == body::Handedness::LEFT) std::ranges::transform(bones, bones.begin(), OnTheLeft);
    return bones;
}

SceneObject& AddJoint(Skeleton& skeleton, SceneObject& root, const Bone& bone, std::string name, Quat rotation) {
    SceneObject& joint = (skeleton.contains(bone.parent) ? *skeleton[bone.parent] : root).CreateChild(std::move(name));
    joint.transform.SetPose({bone.from, rotation});
    skeleton[bone.id] = &joint;
    return joint;
}

void Dress(SceneObject& joint, const Model& model) {
    // The shape's pose is reset after parenting because its coordinates are the figure's, not the
    // joint's. Dress a figure while it still stands at the origin.
    if (!model.IsEmpty()) AddModel(joint, joint.name + " shape", model).transform.SetPose({});
}

void StandOnGround::LateUpdate() {
    // A foot's position is its ankle, so the scaled ankle height and a small margin come off. At
    // scale 1, feet at 0.165 and 0.3 give a sole at 0.05, and a figure whose ground is 0 sinks by
    // 0.05.
    const float sole = std::min(leftFoot->Position().y, rightFoot->Position().y) -
                       (kAnkleHeight + 0.015f) * transform().WorldScale().y;
    transform().SetPosition(transform().Position() + kUp * (groundHeight - sole));
}

}  // namespace tk::scenes
