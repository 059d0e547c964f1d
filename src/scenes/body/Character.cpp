/*
 * Builds the child from simple shapes on a humanoid skeleton and gives it its poses. AddCharacter
 * makes one joint per bone, dresses it and enters it in the animator, then adds the avatar on top.
 * The posing functions reach the bones through that avatar's animator, so they need a character
 * finished this way. Raised and waving arms come from looping clips, and where only the hands are
 * tracked a component turns the forearms again after the animation.
 */
#include "scenes/body/Character.h"

#include "scenes/body/Skeleton.h"
#include "scenes/look/Palette.h"

namespace tk::scenes {

using namespace palette;
using enum HumanoidBone;
using body::Handedness;

namespace {

constexpr Color kSkin = Color::Hex(0xF7C59A), kHair = Color::Hex(0x7A4A2B), kShirt = kSun, kDungarees = kTeal;

Model HeadModel() {
    Model head;
    head.Ball(0.21f, kSkin, 20).Scaled({1.05f, 0.96f, 0.95f});
    // The hair ball is larger but sits 0.035 further back, so in front it ends at 0.222 * 0.95 -
    // 0.035 = 0.176, behind the skin's 0.21 * 0.95 = 0.2, and leaves the face bare.
    head.Ball(0.222f, kHair, 20).Scaled({1.05f, 0.92f, 0.95f}).At({0, 0.04f, -0.035f});
    for (const float x : {-0.11f, -0.035f, 0.045f, 0.115f}) head.Ball(0.065f, kHair).At({x, 0.155f - x * x * 2, 0.12f});
    head.Ball(0.075f, kHair).At({0.2f, 0.17f, -0.03f}).Mirrored();
    head.Ball(0.04f, kSkin).At({0.22f, -0.02f, 0.01f}).Mirrored();
    head.Ball(0.043f, kSnow).Scaled({1, 1.15f, 0.5f}).At({0.078f, 0.01f, 0.178f}).Mirrored();
    head.Ball(0.027f, kInk).Scaled({1, 1.15f, 0.5f}).At({0.075f, 0.007f, 0.195f}).Mirrored();
    head.Ball(0.009f, kSnow).At({0.084f, 0.02f, 0.207f}).Mirrored();
    head.Ball(0.032f, kPink).Scaled({1, 0.7f, 0.4f}).At({0.128f, -0.06f, 0.152f}).Mirrored();
    head.Ball(0.022f, Darker(kSkin, 0.06f)).At({0, -0.04f, 0.198f});
    head.Rod({0, -0.112f, 0.168f}, {0.03f, -0.106f, 0.17f}, 0.009f, kTomato).Mirrored();
    head.Rod({0.03f, -0.106f, 0.17f}, {0.055f, -0.087f, 0.174f}, 0.009f, kTomato).Mirrored();
    return head;
}

// Positions are those of the whole standing figure, not of the joint. Left bones are flipped so
// that one case serves both sides, while from and to stay those of the real side, which is why
// paired limbs are built from them and not from fixed numbers.
Model ShapeOf(const Bone& bone) {
    const bool left = EnumName(bone.id).starts_with("Left");
    const Vec3 middle = (bone.from + bone.to) / 2;
    Model shape;
    switch (body::Helpers::FlipIf(left, bone.id)) {
        case Hips: shape.Box({0.37f, 0.24f, 0.24f}, kDungarees, 0.1f).At({0, 0.84f, 0}); break;
        case Spine:
            shape.Box({0.35f, 0.26f, 0.24f}, kDungarees, 0.09f).At({0, 0.96f, 0});
            shape.Extrusion(StarOutline(0.055f, 0.027f), 0.02f, kSnow).At({0, 1.0f, 0.125f});
            break;
        case Chest:
            shape.Box({0.36f, 0.33f, 0.225f}, kShirt, 0.09f).At({0, 1.14f, 0});
            shape.Box({0.22f, 0.16f, 0.235f}, kDungarees, 0.03f).At({0, 1.09f, 0});
            shape.Box({0.05f, 0.22f, 0.24f}, kDungarees, 0.024f).At({0.09f, 1.205f, 0}).Mirrored();
            shape.Ball(0.018f, kTomato).At({0.088f, 1.15f, 0.122f}).Mirrored();
            break;
        case Neck: shape.Rod(bone.from, bone.to, 0.055f, kSkin); break;
        case Head: shape.Add(HeadModel()).At({0, 1.53f, 0}); break;
        // Left empty on purpose of the switch: without this case the default would draw a
        // finger-thin rod here.
        case RightShoulder: break;
        case RightUpperArm:
            shape.Rod(bone.from, middle, 0.068f, kShirt, 12);
            shape.Rod(middle, bone.to, 0.047f, kSkin, 12);
            break;
        case RightLowerArm: shape.Rod(bone.from, bone.to, 0.044f, kSkin, 12); break;
        case RightHand: shape.Box({0.15f, 0.052f, 0.15f}, kSkin, 0.025f).At(Lerp(bone.from, bone.to, 0.55f)); break;
        case RightUpperLeg: shape.Rod(bone.from, bone.to, 0.085f, kDungarees, 12); break;
        case RightLowerLeg:
            // The trouser leg stops 0.1 above the bone's lower end, so the thinner white rod
            // inside it shows only below that.
            shape.Rod(bone.from, bone.to + kUp * 0.1f, 0.076f, kDungarees, 12);
            shape.Rod(middle, bone.to, 0.055f, kSnow, 12);
            break;
        case RightFoot:
            shape.Box({0.15f, 0.11f, 0.27f}, kTomato, 0.05f).At(middle - Vec3{0, 0.03f, 0.02f});
            shape.Box({0.16f, 0.035f, 0.28f}, kSnow, 0.017f).At(middle - Vec3{0, 0.082f, 0.02f});
            break;
        default: shape.Rod(bone.from, bone.to, 0.0175f, Darker(kSkin, 0.04f));
    }
    return shape;
}

/// With only the hands tracked, the held-up forearms would leave a hand that hangs or points aside bent back at the
/// wrist. This turns each forearm the way its hand points, once that hand has been seen, so the wrist stays straight.
class ForearmsFollowTheHands : public Component {
public:
    Ref<body::Avatar> character;

private:
    void Start() override {
        for (const bool left : {false, true}) {
            auto& binder = left ? character->leftHand : character->rightHand;
            // A hand without a provider is never marked as seen, so its forearm keeps the animated
            // pose.
            if (binder.HasProvider())
                binder.puppetProvider.OnUpdated().Add(*this, [this, left](int) { seen[left] = true; });
        }
    }

    // After the animation, which holds the forearms up anew each frame.
    void LateUpdate() override {
        // A released character has no drivers to ask.
        if (!character->IsEnabled()) return;
        for (const bool left : {false, true}) {
            if (seen[left]) Straighten(left);
        }
    }

    void Straighten(bool left) const {
        body::AvatarSkeleton& skeleton = *character->avatarSkeleton;
        const auto bone = [left](HumanoidBone right) { return body::Helpers::FlipIf(left, right); };
        Transform *forearm = skeleton.GetTransform(bone(RightLowerArm)), *hand = skeleton.GetTransform(bone(RightHand)),
                  *knuckle = skeleton.GetTransform(bone(RightMiddleProximal));
        if (!forearm || !hand || !knuckle) return;
        const auto driver = (left ? character->leftHand : character->rightHand).GetDriver(bone(RightHand));
        // The hand's turn for this frame, from its puppet, whatever the animation did to the arm above it.
        skeleton.RequestUpdate(bone(RightHand), driver);
        // A child's local position, turned by its parent's rotation, gives the world direction
        // from parent to child: here from hand to knuckle, and below from forearm to hand.
        const Vec3 pointing = hand->Rotation() * Normalized(knuckle->LocalPosition());
        const Vec3 along = forearm->Rotation() * Normalized(hand->LocalPosition());
        // Multiplying from the left turns the forearm in world space, by the smallest angle that
        // brings along onto pointing. A hand that is already straight gives no turn.
        forearm->SetRotation(Quat::FromTo(along, pointing) * forearm->Rotation());
        // Turning the forearm carried the hand along; its fingers keep their turns within it.
        skeleton.RequestUpdate(bone(RightHand), driver);
    }

    bool seen[2] = {};
};

}  // namespace

body::Avatar& AddCharacter(Scene& scene, std::string name) {
    SceneObject& root = scene.Create(std::move(name));
    auto& animator = root.Add<Animator>();
    Skeleton skeleton;
    for (const auto& bones : {BodyBones(), HandBones(Handedness::LEFT), HandBones(Handedness::RIGHT)}) {
        for (const Bone& bone : bones) {
            // A bone already made from an earlier list is skipped, so each id keeps a single joint
            // and a single entry in the animator.
            if (skeleton.contains(bone.id)) continue;
            SceneObject& joint = AddJoint(skeleton, root, bone, std::string(EnumName(bone.id)));
            Dress(joint, ShapeOf(bone));
            animator.humanoid[bone.id] = joint.transform;
        }
    }
    // Stand, HoldHandsUp and Wave read avatarSkeleton and its animator from the finished avatar,
    // so the skeleton is added and validated before the avatar.
    root.Add<body::AvatarSkeleton>().OnValidate();
    auto& avatar = root.Add<body::Avatar>();
    avatar.OnValidate();
    return avatar;
}

void Stand(SceneObject& figure, Transform& leftFoot, Transform& rightFoot, Vec3 position, float scale) {
    figure.transform.SetPosition(position);
    figure.transform.SetLocalScale(kOne * scale);
    auto& standing = figure.Add<StandOnGround>();
    standing.leftFoot = leftFoot;
    standing.rightFoot = rightFoot;
}

void Stand(body::Avatar& character, Vec3 position, float scale) {
    const Animator& bones = *character.avatarSkeleton->animator;
    Stand(character.object(), *bones.BoneTransform(LeftFoot), *bones.BoneTransform(RightFoot), position, scale);
}

void HoldHandsUp(body::Avatar& character) {
    Animator& animator = *character.avatarSkeleton->animator;
    AnimationClip showing("showing", 3);
    // side is 1 for the right arm and -1 for the left. Negating the y and z turns mirrors the
    // pose, so the left upper arm gets {0, 25, 38}.
    for (const float side : {1.0f, -1.0f}) {
        const auto bone = [&](HumanoidBone right) {
            return animator.BoneTransform(body::Helpers::FlipIf(side < 0, right));
        };
        showing.Turn(*bone(RightUpperArm), {{0, -25 * side, -38 * side}});
        // The turn comes from two directions, the forearm's resting one straight out to its side
        // and a wanted one mostly along +y. Their x parts take the sign of side, so the arms
        // match.
        showing.Turn(*bone(RightLowerArm), {Quat::FromTo(kRight * side, {-0.3f * side, 1, 0.35f}).ToEuler()});
    }
    // The last key repeats the first so that the loop closes without a jump.
    showing.Turn(*animator.BoneTransform(Head), {{0, 0, -4}, {0, 0, 4}, {0, 0, -4}});
    animator.AddState(showing.Loop());
    character.object().Add<ForearmsFollowTheHands>().character = character;
}

void Wave(body::Avatar& character) {
    Animator& animator = *character.avatarSkeleton->animator;
    // A limb with a single key holds still for the whole clip; only the left forearm, between 55
    // and 100 degrees, and the head move.
    animator.AddState(AnimationClip("waving", 1)
                          .Loop()
                          .Turn(*animator.BoneTransform(RightUpperArm), {{0, 0, -70}})
                          .Turn(*animator.BoneTransform(LeftUpperArm), {{-90, 0, 0}})
                          .Turn(*animator.BoneTransform(LeftLowerArm), {{0, 55, 0}, {0, 100, 0}, {0, 55, 0}})
                          .Turn(*animator.BoneTransform(Head), {{0, -10, -3}, {0, -10, 3}, {0, -10, -3}}));
}

}  // namespace tk::scenes
