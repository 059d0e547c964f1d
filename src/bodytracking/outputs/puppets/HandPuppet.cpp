/*
 * Poses a hand rig from one hand's landmarks: the palm first, then the four fingers and the thumb,
 * whose bones turn by a yaw and a pitch kept within their joints' constraints. The palm step
 * writes the axes that the finger and thumb steps read, so it must run first, and when it fails
 * the rest is skipped. Bones and joints are translated through fixed tables, one set for each
 * hand. Awake has to index the constraints before angles are computed, or the joints turn without
 * limits. A second class joins two such rigs into one provider and passes on their updates.
 */
#include "bodytracking/outputs/puppets/HandPuppet.h"

#include "bodytracking/core/Logger.h"

namespace tk::body {

using enum HandLandmarks;

namespace {

// Relies on the enum giving consecutive values to the bones, joints or landmarks of a digit.
template <class Enum>
constexpr Enum After(Enum first, int steps) {
    return static_cast<Enum>(static_cast<int>(first) + steps);
}

BoneMapping<HandJoints> MapHand(bool left) {
    using enum HumanoidBone;
    BoneMapping<HandJoints> pairs;
    const auto add = [&](HumanoidBone onTheRight) {
        // The joint's number is its place in the list, so the order of the calls must follow the
        // order of HandJoints: the wrist is 0, the index finger 1 to 3, the thumb 13 to 15. BoneOf
        // depends on this when it indexes the table by joint.
        pairs.emplace_back(static_cast<HandJoints>(pairs.size()), Helpers::FlipIf(left, onTheRight));
    };
    add(RightHand);
    for (const HumanoidBone proximal :
         {RightIndexProximal, RightMiddleProximal, RightRingProximal, RightLittleProximal, RightThumbProximal}) {
        for (int bone = 0; bone < 3; ++bone) add(After(proximal, bone));
    }
    return pairs;
}

const BoneMapping<HandJoints> rightHandMapping = MapHand(false), leftHandMapping = MapHand(true);
// Must stay below the tables it is built from, since these objects are initialised in the order of
// their definitions.
const auto reversedRightHandMapping = Reversed(rightHandMapping), reversedLeftHandMapping = Reversed(leftHandMapping);

}  // namespace

const BoneMapping<HandJoints>& HandPuppet::GetMapping(Handedness hand) {
    if (!IsNamed(hand)) throw std::logic_error("Not implemented: a hand that is neither left nor right.");
    return hand == Handedness::RIGHT ? rightHandMapping : leftHandMapping;
}

const std::map<HumanoidBone, HandJoints>* HandPuppet::JointMapping() const {
    if (IsNamed(handedness))
        return handedness == Handedness::RIGHT ? &reversedRightHandMapping : &reversedLeftHandMapping;
    Logger::LogError("Unable to handle handedness.", object().name);
    return nullptr;
}

void HandPuppet::OnValidate() {
    GenerateParts(generateEmptyCentreParts, centreBodyParts, {"Joint"}, {});
    // The exchange clears the flag as it reads it, so one request flips the sides once and not
    // again at the next validation. Parts generated just above are flipped too.
    if (std::exchange(editFlipParts, false) && !centreBodyParts.empty()) FlipParts();
}

void HandPuppet::FlipParts() {
    Logger::LogInfo("Modifying parts.");
    int modified = 0;
    for (PuppetBodyPart& part : centreBodyParts) {
        std::string name(EnumName(part.correspondence));
        // The two tests must exclude each other, or a name turned from "Right" to "Left" would be
        // turned straight back. A name with neither prefix is kept and set again unchanged.
        if (name.starts_with("Right")) {
            name.replace(0, 5, "Left");
        } else if (name.starts_with("Left")) {
            name.replace(0, 4, "Right");
        }
        if (const auto bone = ParseEnum<HumanoidBone>(name)) {
            part.SetCorrespondence(*bone);
            Log("{0} to {0}", name);
            ++modified;
        } else {
            Logger::LogError("Failed to parse a flip for " + name);
        }
    }
    Logger::LogInfo(fmt::format("Modified {} parts.", modified));
}

void HandPuppet::Awake() {
    PuppetBase::Awake();
    for (const PitchYawConstraint& constraint : digitConstraints) {
        // emplace keeps the first entry and reports a duplicate, which is thrown as an error. The
        // map holds copies, so later edits to `digitConstraints` have no effect on it.
        if (digitConstraintsMap.emplace(constraint.joint, constraint).second) continue;
        throw std::logic_error(fmt::format("The hand has two constraints for {}.", EnumName(constraint.joint)));
    }
}

void HandPuppet::Start() {
    if (optionalPosePuppet.Null()) return;
    const PoseJoints wrist = handedness == Handedness::LEFT ? PoseJoints::LeftHand : PoseJoints::RightHand;
    SceneObject& mount = optionalPosePuppet.GetAbsoluteJoint(0, wrist).PuppetJointTransform().object();
    const SceneObject* originalParent = object().Parent();
    object().SetParent(&mount);
    // A rig that already hung on this mount keeps the local offset it was given; only a newly
    // attached one is moved onto the wrist.
    if (&mount != originalParent) transform().SetLocalPosition({});
}

void HandPuppet::ConstructJoint(HandJoints joint, HumanoidBone bone) {
    Joints(joint).Reconstruct(bone, Part(bone), handedness);
}

void HandPuppet::CalculateTransforms() {
    // The handedness is tested first because GetMapping, which BoneOf uses, throws for one that is
    // neither.
    if (!IsNamed(handedness) || !CalculatePalm()) return;
    CalculateFinger(HandJoints::Index0, INDEX1);
    CalculateFinger(HandJoints::Middle0, MIDDLE1);
    CalculateFinger(HandJoints::Ring0, RING1);
    CalculateFinger(HandJoints::Pinky0, PINKY1);
    CalculateThumb();
}

bool HandPuppet::CalculatePalm() {
    const Vec3 centre = Helpers::Average({At(MIDDLE1), At(RING2), At(INDEX2)});
    const Vec3 normal = CalculateNormal(At(WRIST), At(RING2), At(INDEX2));
    // Returns before any axis is written, so the palm's last good axes survive. A centre of
    // exactly zero counts as having no landmarks.
    if (centre == Vec3{} || !IsFinite(normal)) return false;
    handForward = centre - At(WRIST);
    // Wrist, ring and index run round the palm in opposite senses on the two hands, so the left
    // hand's normal is negated to point the same way out of the palm.
    handUp = handedness == Handedness::RIGHT ? normal : -normal;
    // Uses `normal`, not `handUp`, so this axis points to opposite sides on the two hands. The
    // sign changes in the finger and thumb steps undo that, and both hands end up with the cross
    // product of up and forward.
    handRight = Cross(handForward, normal);
    SetRotation(BoneOf(HandJoints::Wrist), handForward, handUp);
    return true;
}

void HandPuppet::CalculateFinger(HandJoints proximal, HandLandmarks knuckle) {
    const Vec3 pitchAxis = handedness == Handedness::RIGHT ? -handRight : handRight;
    Vec3 from = handForward;
    for (int step = 0; step < 3; ++step) {
        const HumanoidBone bone = BoneOf(After(proximal, step));
        const Vec3 to = Segment(knuckle, step);
        SetLocalRotation(bone, AxisAngleYaw(from, to, handUp, bone), AxisAnglePitch(from, to, pitchAxis, bone));
        // Each bone is measured from the one before it, starting at the palm's forward, which
        // makes the angles local to the parent bone.
        from = to;
    }
}

void HandPuppet::CalculateThumb() {
    const HandJoint& root = Joints(HandJoints::Thumb0);
    const Vec3 right = root.BindingRight(), up = root.BindingUp();
    const float g = handedness == Handedness::RIGHT ? -1 : 1;
    Vec3 forward = root.BindingForward();
    for (int step = 0; step < 3; ++step) {
        const HumanoidBone bone = BoneOf(After(HandJoints::Thumb0, step));
        const Vec3 to = Segment(THUMB1, step);
        const float pitch = AxisAnglePitch(forward, to, g * right, bone), yaw = AxisAngleYaw(forward, to, g * up, bone);
        // Carries on from the limited direction, not the measured one, so the next bone is
        // measured from where this one really points. Yaw is applied first, then pitch. Turning by
        // `g * pitch` about `right` equals turning by `pitch` about `g * right`, the axis it was
        // measured on.
        forward = Quat::AngleAxis(g * pitch, right) * Quat::AngleAxis(g * yaw, up) * forward;
        SetRotation(bone, forward, g * handRight);
    }
}

float HandPuppet::AxisAngle(Vec3 relativeDirection, Vec3 direction, Vec3 rotationAxis, float minimumAngle,
                            float maximumAngle) {
    // Projecting both directions onto the plane across the axis drops the part of the turn that is
    // not about it.
    const float angle = SignedAngle(ProjectOnPlane(relativeDirection, rotationAxis),
                                    ProjectOnPlane(direction, rotationAxis), rotationAxis);
    // A NaN stays one.
    return angle < minimumAngle ? minimumAngle : angle > maximumAngle ? maximumAngle : angle;
}

float HandPuppet::AxisAngleYaw(Vec3 relativeDirection, Vec3 direction, Vec3 rotationAxis, HumanoidBone bone) const {
    return AxisAngleWithin(relativeDirection, direction, rotationAxis, bone, &HandJoint::RestYaw,
                           &PitchYawConstraint::yawMinDeviation, &PitchYawConstraint::yawMaxDeviation);
}

float HandPuppet::AxisAnglePitch(Vec3 relativeDirection, Vec3 direction, Vec3 rotationAxis, HumanoidBone bone) const {
    return AxisAngleWithin(relativeDirection, direction, rotationAxis, bone, &HandJoint::RestPitch,
                           &PitchYawConstraint::pitchMinDeviation, &PitchYawConstraint::pitchMaxDeviation);
}

float HandPuppet::AxisAngleWithin(Vec3 relativeDirection, Vec3 direction, Vec3 rotationAxis, HumanoidBone bone,
                                  float HandJoint::*rest, float PitchYawConstraint::*least,
                                  float PitchYawConstraint::*most) const {
    const HandJoints joint = JointOf(bone);
    const auto found = digitConstraintsMap.find(joint);
    // Limits this wide leave a signed angle as it is, so a joint without a constraint turns
    // freely.
    if (found == digitConstraintsMap.end()) return AxisAngle(relativeDirection, direction, rotationAxis, -360, 360);
    const float restAngle = GetAbsoluteJoint(0, joint).*rest;
    // With a rest yaw of 5 and the default deviations of -20 and 20, the limits are -15 and 25, so
    // a turn of 40 becomes 25.
    return AxisAngle(relativeDirection, direction, rotationAxis, restAngle + found->second.*least,
                     restAngle + found->second.*most);
}

HandJoints HandPuppet::JointOf(HumanoidBone bone) const {
    const auto* mapping = JointMapping();
    // A missing mapping and a bone of the other hand both end in the exception below.
    if (mapping && mapping->contains(bone)) return mapping->at(bone);
    throw std::out_of_range(fmt::format("The hand has no joint for {}.", EnumName(bone)));
}

void HandPuppet::SetLocalRotation(HumanoidBone bone, float yaw, float pitch) {
    const HandJoints joint = JointOf(bone);
    if (!Joints(joint).IsWellConstructed) ConstructJoint(joint, bone);  // reports the part that is missing
    // One angle that is not a number holds back both, so the bone keeps its whole last rotation
    // rather than half of a new one.
    if (!std::isnan(yaw) && !std::isnan(pitch)) Joints(joint).SetRotation(yaw, pitch);
}

Vec3 HandPuppet::At(HandLandmarks landmark) const {
    // In a mirrored picture the left rig reads the right hand's group and the reverse, while the
    // rig's own bones and handedness stay as they are.
    return handProvider.Get(GroupOf(Helpers::FlipIf(settings.Mirror(), handedness)), landmark).Position;
}

Vec3 HandPuppet::Segment(HandLandmarks root, int bone) const {
    // Bone 0 runs from the root landmark to the next, so the three bones of a digit need four
    // landmarks in a row.
    const Vec3 along = At(After(root, bone + 1)) - At(After(root, bone));
    return IsFinite(along) ? Normalized(along) : along;
}

IProviderLifecycle* PairHandPuppet::Lifecycle() {
    throw std::logic_error("Not implemented: a pair of hand puppets has no lifecycle.");
}

const HandJoint& PairHandPuppet::GetAbsoluteJoint(int group, HandJoints joint) const {
    if (!IsNamed(static_cast<Handedness>(group))) throw std::logic_error(fmt::format("hand pair puppet {}", group));
    // Picks the hand exactly as asked; the mirror exchange is made only in Read.
    return (group == GroupOf(Handedness::RIGHT) ? rightHand : leftHand).Get(group, joint);
}

const HandJoint& PairHandPuppet::Read(int group, int index) const {
    const Handedness hand = Helpers::FlipIf(settings.Mirror(), static_cast<Handedness>(group));
    return GetAbsoluteJoint(GroupOf(hand), static_cast<HandJoints>(index));
}

void PairHandPuppet::OnEnable() {
    // Each enable takes a fresh subscriber, which OnDisable ends.
    const Tracked& subscriber = relay.Renew();
    for (auto* hand : {&rightHand, &leftHand}) {
        if (hand->Null()) continue;
        hand->OnUpdated().Add(subscriber, [this](int group) {
            // Set before the event fires, so that listeners already see the new time.
            lastUpdateTime = Helpers::GetTime();
            updated.Fire(group);
        });
    }
}

}  // namespace tk::body
