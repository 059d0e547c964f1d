/*
 * Takes a person's pose landmarks through At, works out forward and up directions for the bones
 * and turns the rig's parts to them in world space. CalculateTransforms goes from the torso to the
 * head and then the limbs, because later steps read the Hips and Chest rotations that earlier ones
 * set. Arms and legs use one set of formulas written for the right side, with landmarks and bones
 * swapped for the left. Directions that give no rotation leave a part as it was.
 */
#include "bodytracking/outputs/puppets/PosePuppet.h"

namespace tk::body {

using enum PoseLandmarks;
using enum HumanoidBone;

const BoneMapping<PoseJoints> PosePuppet::mapping = [] {
    // Each joint has its bone's name.
    BoneMapping<PoseJoints> pairs;
    for (const HumanoidBone bone : {Hips, Spine, Chest, Neck, Head, RightShoulder, RightUpperArm, RightLowerArm,
                                    RightHand, RightUpperLeg, RightLowerLeg, RightFoot, LeftShoulder, LeftUpperArm,
                                    LeftLowerArm, LeftHand, LeftUpperLeg, LeftLowerLeg, LeftFoot}) {
        // value() throws when PoseJoints has no entry of that name, so a bone may be added to the
        // list only along with a joint of the same name.
        pairs.emplace_back(ParseEnum<PoseJoints>(EnumName(bone)).value(), bone);
    }
    return pairs;
}();

// Must stay below mapping: statics of one source file are initialised in order, and this one reads
// the other.
const std::map<HumanoidBone, PoseJoints> PosePuppet::reversedMapping = Reversed(mapping);

void PosePuppet::OnValidate() {
    // "JointHead" would go to the centre and "Joint.R.Knee" to the right. A name holding both side
    // marks lands in no list.
    GenerateParts(generateEmptyCentreParts, centreBodyParts, {"Joint"}, {".R", ".L"});
    GenerateParts(generateEmptyRightParts, rightBodyParts, {"Joint", ".R"}, {".L"});
    GenerateParts(generateEmptyLeftParts, leftBodyParts, {"Joint", ".L"}, {".R"});
}

const PoseJoint& PosePuppet::Read(int group, int index) const {
    // At feeds the rig's right bones from the person's left while mirrored, so the index is
    // flipped too: asking for a right joint then gives the left one, which follows the person's
    // right.
    return GetAbsoluteJoint(group, Helpers::FlipIf(settings.Mirror(), static_cast<PoseJoints>(index)));
}

std::vector<PuppetBodyPart> PosePuppet::GetPartsRange() const {
    std::vector<PuppetBodyPart> parts = centreBodyParts;
    parts.insert(parts.end(), rightBodyParts.begin(), rightBodyParts.end());
    parts.insert(parts.end(), leftBodyParts.begin(), leftBodyParts.end());
    return parts;
}

void PosePuppet::CalculateTransforms() {
    // The limbs' poles go by the hips, so those come first.
    CalculateTorso(Hips, 0);
    CalculateTorso(Spine, 0.3f);
    CalculateTorso(Chest, 0.75f);
    CalculateHead();
    for (const Handedness side : {Handedness::RIGHT, Handedness::LEFT}) {
        CalculateArm(side);
        CalculateLeg(side);
    }
}

void PosePuppet::CalculateTorso(HumanoidBone bone, float height) const {
    const Vec3 leftShoulder = At(LEFT_SHOULDER), rightShoulder = At(RIGHT_SHOULDER);
    // With hips at y 1 and shoulders at 1.5, the Chest line (0.75) lies at 1.375. The height must
    // stay below 1, where both triangles would collapse into a line.
    const Vec3 left = Lerp(At(LEFT_HIP), leftShoulder, height), right = Lerp(At(RIGHT_HIP), rightShoulder, height);
    const Vec3 forward = (CalculateNormal(right, leftShoulder, left) + CalculateNormal(right, rightShoulder, left)) / 2;
    SetRotation(bone, forward, Cross(forward, Normalized(right - left)));
}

void PosePuppet::CalculateHead() const {
    const Vec3 earAxis = Normalized(At(RIGHT_EAR) - At(LEFT_EAR)), betweenEars = (At(LEFT_EAR) + At(RIGHT_EAR)) / 2;
    const Vec3 face = Normalized(Helpers::Average({At(LEFT_EYE_INNER), At(RIGHT_EYE_INNER), At(NOSE)}) - betweenEars);
    // Turning the face direction by -90 degrees about the left-to-right ear axis gives up: +z
    // about +x becomes +y.
    const auto head = GetRawLookRotation(face, Quat::AngleAxis(-90, earAxis) * face);
    if (!head) return;
    // The neck goes first, because turning it carries the head along.
    SetRotation(Neck, Lerp(Part(Chest).Rotation(), *head, 0.8f));
    SetRotation(Head, *head);
}

void PosePuppet::CalculateArm(Handedness side) const {
    const bool left = side == Handedness::LEFT;
    const float s = left ? -1 : 1;
    const auto at = [&](PoseLandmarks onTheRight) { return At(Helpers::FlipIf(left, onTheRight)); };
    const auto aim = [&](HumanoidBone onTheRight, Vec3 along, Vec3 normal) {
        // A normal taken from mirrored points has the opposite sign, which s undoes for forward.
        // Up crosses that normal once more, so the two sign changes cancel and it takes no s.
        SetRotation(Helpers::FlipIf(left, onTheRight), -s * normal, Cross(Normalized(along), normal));
    };
    const Vec3 shoulder = at(RIGHT_SHOULDER), elbow = at(RIGHT_ELBOW), wrist = at(RIGHT_WRIST);

    const Vec3 collar = (shoulder + at(LEFT_SHOULDER)) / 2;
    aim(RightShoulder, shoulder - collar, CalculateNormal(collar, shoulder, at(RIGHT_HIP)));
    // Upper and lower arm share this normal, so the elbow bends about a single axis.
    const Vec3 hinge = CalculateNormal(wrist, Pole(elbow, elbowPoleConfiguration, -1, s), shoulder);
    aim(RightUpperArm, elbow - shoulder, hinge);
    aim(RightLowerArm, wrist - elbow, hinge);

    const Vec3 index = at(RIGHT_INDEX), pinky = at(RIGHT_PINKY), palm = CalculateNormal(pinky, index, wrist);
    SetRotation(left ? LeftHand : RightHand, -Cross(Normalized(wrist - (index + pinky) / 2), palm), s * palm);
}

void PosePuppet::CalculateLeg(Handedness side) const {
    const bool left = side == Handedness::LEFT;
    const float s = left ? -1 : 1;
    const auto at = [&](PoseLandmarks onTheRight) { return At(Helpers::FlipIf(left, onTheRight)); };
    const auto bone = [&](HumanoidBone onTheRight) { return Helpers::FlipIf(left, onTheRight); };
    // The offsets below would give a direction even to a leg that was never seen.
    if (at(RIGHT_KNEE) == at(RIGHT_HIP) || at(RIGHT_KNEE) == at(RIGHT_ANKLE)) return;

    // The hip stays put while, with the default bias, the knee moves out by 0.03 and the ankle and
    // heel by 0.018.
    const Vec3 spacing = GetRight(Hips) * (s * kneeSpacingBias);
    const Vec3 hip = at(RIGHT_HIP), knee = at(RIGHT_KNEE) + spacing;
    const Vec3 ankle = at(RIGHT_ANKLE) + spacing * 0.6f, heel = at(RIGHT_HEEL) + spacing * 0.6f;
    const Vec3 pole = Pole(at(RIGHT_KNEE), kneePoleConfiguration, 1, s), hinge = CalculateNormal(hip, pole, ankle);
    const Vec3 thigh = Normalized(knee - hip), shin = Normalized(ankle - knee);
    // The leg bones' up runs against the limb, from knee to hip and from ankle to knee.
    SetRotation(bone(RightUpperLeg), Cross(thigh, hinge), -thigh);
    SetRotation(bone(RightLowerLeg), Cross(shin, hinge), -shin);
    const Vec3 sole = Normalized(at(RIGHT_FOOT) - at(RIGHT_HEEL));
    SetRotation(bone(RightFoot), sole, Cross(sole, CalculateNormal(hip, pole, heel)));
}

Vec3 PosePuppet::At(PoseLandmarks landmark) const {
    return poseProvider.Get(0, Helpers::FlipIf(settings.Mirror(), landmark)).Position;
}

Vec3 PosePuppet::Pole(Vec3 joint, const PoleConfiguration& pole, float ahead, float outward) const {
    if (!pole.usePole) return joint;
    // With the default distances, a left elbow (ahead -1, outward -1) gets a pole 0.2 behind it
    // and 0.2 to the hips' left.
    const Vec3 shift =
        GetForward(Hips) * (ahead * pole.forwardDistance) + GetRight(Hips) * (outward * pole.lateralDistance);
    DrawRay(joint, shift);
    return joint + shift;
}

}  // namespace tk::body
