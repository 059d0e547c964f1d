/*
 * Carves figures out of the shared bone lists: a body and single hands that puppets move, mittens
 * for the body, and a statue without a puppet. Joints are created in their rest turns first, then
 * the puppet's parts are matched to them, and the shapes are hung on last. Turns and shapes are
 * looked up under a bone's right-hand name, so one case serves both sides. Joints are found again
 * by name, so whatever creates or looks up a joint must go through `JointName`.
 */
#include "scenes/body/WoodenPuppet.h"

#include "scenes/body/Character.h"
#include "scenes/body/Skeleton.h"
#include "scenes/look/Palette.h"

namespace tk::scenes {

using namespace palette;
using namespace body;
using enum HumanoidBone;

namespace {

constexpr Color kBeech = Color::Hex(0xEBC48C);

bool IsLeft(const Bone& bone) { return EnumName(bone.id).starts_with("Left"); }
// `LeftHand` becomes `RightHand`; right and middle bones stay as they are.
HumanoidBone OnTheRight(const Bone& bone) { return Helpers::FlipIf(IsLeft(bone), bone.id); }
Color BeadColor(const Bone& bone) {
    // A bone that is its own mirror image lies in the middle. Whatever is neither left nor in the
    // middle is on the right.
    return IsLeft(bone) ? kOrange : bone.id == Helpers::Flip(bone.id) ? kWood : kOcean;
}

std::string JointName(const Bone& bone) {
    // Gives `Joint LeftFoot.L`, `Joint RightFoot.R` and `Joint Hips`.
    return fmt::format("Joint {}{}", EnumName(bone.id),
                       IsLeft(bone)                        ? ".L"
                       : bone.id == Helpers::Flip(bone.id) ? ""
                                                           : ".R");
}

/// How a body puppet turns each part for a T-pose, which is what an avatar measures its turns from.
Quat BodyRest(const Bone& bone) {
    // The arms look down with their top to the front, and the hands look back with their top down.
    // None of these directions has an x part, so the same turn fits left and right.
    switch (OnTheRight(bone)) {
        case RightUpperArm:
        case RightLowerArm: return Quat::LookRotation(-kUp, kForward);
        case RightHand: return Quat::LookRotation(-kForward, -kUp);
        default: return {};
    }
}

/// The same for a hand puppet.
Quat HandRest(const Bone& bone) {
    const bool thumb = EnumName(bone.id).find("Thumb") != std::string_view::npos;
    // Each joint looks along its own bone, which must therefore have some length. The second
    // direction settles the twist: down for palm and fingers, but forward or back for the thumb,
    // so that its two sides mirror each other.
    return Quat::LookRotation(bone.to - bone.from, !thumb ? -kUp : IsLeft(bone) ? -kForward : kForward);
}

Model BodyShape(const Bone& bone, Color wood, Color bead) {
    const Vec3 middle = (bone.from + bone.to) / 2;
    // A ball marks the joint, and the rod leaves gaps before and after it. For the right upper
    // arm, from x = 0.19 to 0.44, the rod runs from 0.26 to 0.38.
    const auto limb = [&](Model& shape, float radius) {
        shape.Ball(radius * 1.05f, bead).At(bone.from);
        shape.Rod(Lerp(bone.from, bone.to, 0.28f), Lerp(bone.from, bone.to, 0.76f), radius, wood, 10);
    };
    Model shape;
    switch (OnTheRight(bone)) {
        case Hips: shape.Box({0.29f, 0.17f, 0.19f}, wood, 0.07f).At(middle); break;
        case Spine: shape.Ball(0.09f, bead).At(middle); break;
        case Chest: shape.Box({0.32f, 0.25f, 0.2f}, wood, 0.08f).At(middle - kUp * 0.01f); break;
        case Neck: shape.Ball(0.05f, bead).At(middle); break;
        case Head:
            shape.Ball(0.16f, wood, 16).Scaled({1, 1.1f, 1}).At(middle);
            // `Mirrored` supplies the second eye at x = -0.06.
            shape.Ball(0.022f, kInk).At(middle + Vec3{0.06f, 0.02f, 0.14f}).Mirrored();
            shape.Ball(0.03f, kTomato).At(middle + Vec3{0, -0.03f, 0.16f});
            break;
        case RightUpperArm:
        case RightLowerArm: limb(shape, 0.047f); break;
        case RightUpperLeg:
        case RightLowerLeg: limb(shape, 0.064f); break;
        // The bone lies at ankle height, 0.1. Lowering the box's centre to 0.055, half its height
        // of 0.11, puts its underside on y = 0.
        case RightFoot: shape.Box({0.12f, 0.11f, 0.24f}, bead, 0.05f).At(middle - Vec3{0, 0.045f, 0.02f}); break;
        // Shoulders and hands end up here with an empty model, which `Dress` skips.
        default: break;
    }
    return shape;
}

/// `bead` is the ball at the joint where the bone starts.
Model HandShape(const Bone& bone, bool bead = true) {
    const bool palm = OnTheRight(bone) == RightHand;
    Model shape;
    if (bead) shape.Ball(palm ? 0.036f : 0.0165f, BeadColor(bone), 10).At(bone.from);
    if (palm) {
        shape.Box({0.115f, 0.04f, 0.14f}, kBeech, 0.019f).At(Lerp(bone.from, bone.to, 0.55f));
    } else {
        shape.Rod(Lerp(bone.from, bone.to, 0.4f), Lerp(bone.from, bone.to, 0.75f), 0.015f, kBeech);
    }
    return shape;
}

Skeleton AddJoints(SceneObject& root, const std::vector<Bone>& bones, Quat (*rest)(const Bone&)) {
    Skeleton skeleton;
    for (const Bone& bone : bones) AddJoint(skeleton, root, bone, JointName(bone), rest(bone));
    return skeleton;
}

/// Tells the parts that the editor step has found which bones they are.
void SetCorrespondences(std::vector<PuppetBodyPart>& parts, const Skeleton& skeleton) {
    // Compares the transforms themselves and not their names. A part that points to none of the
    // joints is left unchanged.
    for (PuppetBodyPart& part : parts) {
        for (const auto& [bone, joint] : skeleton) {
            if (&joint->transform == part.part.Get()) part.SetCorrespondence(bone);
        }
    }
}

Transform& PartOf(const PosePuppet& puppet, const Bone& bone) {
    // The child is used without a check, so the puppet must have been built here and have that
    // joint. Of `bone` just the id is read.
    return puppet.object().FindChild(JointName(bone))->transform;
}

}  // namespace

PosePuppet& AddWoodenBody(Scene& scene) {
    SceneObject& root = scene.Create("WoodenBody");
    Skeleton skeleton = AddJoints(root, BodyBones(), BodyRest);
    auto& puppet = root.Add<PosePuppet>();
    // The flags have to be set, and the joints have to exist, before `OnValidate`, since the lists
    // of parts are read right after it.
    puppet.generateEmptyCentreParts = puppet.generateEmptyRightParts = puppet.generateEmptyLeftParts = true;
    puppet.OnValidate();
    for (auto* parts : {&puppet.centreBodyParts, &puppet.rightBodyParts, &puppet.leftBodyParts}) {
        SetCorrespondences(*parts, skeleton);
    }
    // Dressed after `OnValidate`, which therefore meets joints and no shapes under the root.
    for (const Bone& bone : BodyBones()) Dress(*skeleton[bone.id], BodyShape(bone, kBeech, BeadColor(bone)));

    // An elbow's pole tilts the arm that is bent another way, so it is only just far enough out to count.
    puppet.elbowPoleConfiguration = {.forwardDistance = 0.015f, .lateralDistance = 0.006f};
    puppet.kneePoleConfiguration = {.forwardDistance = 0.2f, .lateralDistance = 0.02f};
    puppet.kneeSpacingBias = 0.01f;
    return puppet;
}

HandPuppet& AddWoodenHand(Scene& scene, Handedness side) {
    const std::vector<Bone> bones = HandBones(side);
    const bool left = side == Handedness::LEFT;
    // The root is placed at the wrist, the start of the first bone, so the hand is moved and
    // turned about its wrist.
    SceneObject& root = scene.Create(left ? "WoodenLeftHand" : "WoodenRightHand", bones[0].from);
    Skeleton skeleton = AddJoints(root, bones, HandRest);
    auto& puppet = root.Add<HandPuppet>();
    puppet.handedness = side;
    puppet.rootBone = bones[0].id;
    puppet.generateEmptyCentreParts = true;
    puppet.OnValidate();
    SetCorrespondences(puppet.centreBodyParts, skeleton);
    for (const Bone& bone : bones) Dress(*skeleton[bone.id], HandShape(bone));

    // Only a finger's first joint spreads sideways. The thumb is free.
    for (int joint = static_cast<int>(HandJoints::Index0); joint < static_cast<int>(HandJoints::Thumb0); ++joint) {
        // Relies on the fingers being numbered in threes, with a remainder of 1 for each first
        // joint. That joint may spread from -20 to 20, the next two not at all; the loop ends
        // before the thumb.
        const float spread = joint % 3 == 1 ? 20 : 0;
        puppet.digitConstraints.push_back({static_cast<HandJoints>(joint), spread, -spread, 15, -110});
    }
    return puppet;
}

void AddMittens(const PosePuppet& puppet) {
    for (const Handedness side : {Handedness::LEFT, Handedness::RIGHT}) {
        // All bones of a hand go into one model on the hand joint, so the fingers do not bend. The
        // shapes use the T-pose's coordinates, so mittens go on before the body is moved or
        // scaled.
        Model hand;
        // A mitten's thumb starts inside its palm, which hides the thumb's first bead.
        for (const Bone& bone : HandBones(side)) hand.Add(HandShape(bone, OnTheRight(bone) != RightThumbProximal));
        Dress(PartOf(puppet, HandBones(side)[0]).object(), hand);
    }
}

void Stand(PosePuppet& puppet, Vec3 position, float scale) {
    // `{LeftFoot}` makes a bone with nothing but an id, which is enough for the search by name.
    Stand(puppet.object(), PartOf(puppet, {LeftFoot}), PartOf(puppet, {RightFoot}), position, scale);
}

SceneObject& AddStatue(Scene& scene) {
    SceneObject& root = scene.Create("Statue");
    Skeleton skeleton = AddJoints(root, BodyBones(), BodyRest);
    for (const Bone& bone : BodyBones()) {
        Model shape = BodyShape(bone, Lighter(kGrape, 0.55f), kGrape);
        // `BodyShape` gives hands no shape, so the statue gets a ball for a fist, 30% of the way
        // along the palm.
        if (OnTheRight(bone) == RightHand) shape.Ball(0.065f, kGrape).At(Lerp(bone.from, bone.to, 0.3f));
        Dress(*skeleton[bone.id], shape);
    }
    return root;
}

}  // namespace tk::scenes
