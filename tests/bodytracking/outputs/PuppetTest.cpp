/*
 * Pushes landmarks into feeds and checks what the wooden puppets, and the character that copies
 * them, make of them. A frame goes from PoseFeed and HandsFeed to the joints of the puppets and on
 * to the character's bones within the push itself, so rotations can be read straight after Act.
 * Build has to come before Act, since the puppets and the avatar are unset until then. Whatever a
 * test changes in the wiring goes into Build's callback.
 */
#include "bodytracking/Feed.h"
#include "platform/camera/DemoTake.h"
#include "scenes/body/Character.h"
#include "scenes/body/Skeleton.h"
#include "scenes/body/WoodenPuppet.h"

namespace tk::body {
namespace {

using enum HumanoidBone;
using test::IsNear;

// Frames of the demo take, named for what the performer is doing in them.
constexpr int kWaving = 20, kSquatting = 72, kFists = 115;

/// Points of the demo take in the scene's axes.
template <std::size_t Count>
std::array<Vec3, Count> InScene(std::array<Vec3, Count> points) {
    // All three axes run the other way in the take, so (1, 2, 3) becomes (-1, -2, -3).
    for (Vec3& point : points) point = -point;
    return points;
}

struct Puppets : BodyTest {
    PoseFeed& pose = phone.Add<PoseFeed>();
    HandsFeed& hands = phone.Add<HandsFeed>();
    Ref<PosePuppet> puppet;
    Ref<HandPuppet> left, right;
    Ref<Avatar> avatar;

    /// `wire` has the last word before everything wakes.
    void Build(const std::function<void()>& wire = [] {}) {
        phone.scene.Assemble([&] {
            puppet = scenes::AddWoodenBody(phone.scene);
            puppet->settings.Set(pose.object());
            puppet->poseProvider.Set(pose.object());
            left = scenes::AddWoodenHand(phone.scene, Handedness::LEFT);
            right = scenes::AddWoodenHand(phone.scene, Handedness::RIGHT);
            for (const auto& hand : {left, right}) {
                hand->settings.Set(pose.object());
                hand->handProvider.Set(hands.object());
            }
            avatar = scenes::AddCharacter(phone.scene, "Character");
            // The avatar is left to find the body puppet by itself. Hand puppets reach it only in
            // the tests that set its puppetProvider in `wire`.
            avatar->pose.autoSeekPuppet = true;
            wire();
        });
        phone.RunFrames();
    }
    void Act(int frame) {
        pose.Push(InScene(demo_take::FigureAt(frame).body));
        // Group 0 is the left hand and group 1 the right.
        hands.Push(InScene(demo_take::FigureAt(frame).leftHand), 0);
        hands.Push(InScene(demo_take::FigureAt(frame).rightHand), 1);
    }

    // Reads the absolute joint, so the side asked for is the side returned even when the settings
    // say mirror.
    Transform& Joint(PoseJoints joint) const { return puppet->GetAbsoluteJoint(0, joint).PuppetJointTransform(); }
    Transform& Bone(HumanoidBone bone) const { return *avatar->avatarSkeleton->GetTransform(bone); }
    /// Every rotation in the scene.
    std::vector<Quat> Rotations() const {
        std::vector<Quat> all;
        // The list follows the order of the scene's objects. Two lists can be compared pairwise
        // only if no object came or went between them.
        for (const auto& object : phone.scene.Objects()) all.push_back(object->transform.Rotation());
        return all;
    }
};

// For use with Pointwise, which passes one element of each list as a pair; the tolerance is half a
// degree.
MATCHER(SameRotation, "") { return Angle(std::get<0>(arg), std::get<1>(arg)) < 0.5f; }

// A limb drawn from its joint towards anywhere but the next joint sticks out of the figure, loose from the rest.
TEST(Skeleton, EachBoneOfAChainStartsWhereTheOneItHangsFromEnds) {
    for (const auto& bones :
         {scenes::BodyBones(), scenes::HandBones(Handedness::LEFT), scenes::HandBones(Handedness::RIGHT)}) {
        std::map<HumanoidBone, int> children;
        for (const scenes::Bone& bone : bones) ++children[bone.parent];
        int joined = 0;
        for (const scenes::Bone& bone : bones) {
            const auto parent = std::ranges::find(bones, bone.parent, &scenes::Bone::id);
            // Left out are bones whose parent is not in the list and bones with siblings, since
            // several bones that share a parent cannot all be expected to start at its end.
            if (parent == bones.end() || children[bone.parent] != 1) continue;
            EXPECT_THAT(bone.from, IsNear(parent->to, 1e-4f)) << static_cast<int>(bone.id);
            ++joined;
        }
        // Keeps the test from passing because the loop skipped nearly everything.
        EXPECT_GE(joined, 10);
    }
}

TEST_F(Puppets, EveryPieceOfTheWoodenBodySitsOnItsBones) {
    Build();
    // How far a point is from the nearest bone at rest.
    const auto offBones = [](Vec3 point) {
        float nearest = 1e9f;
        for (const scenes::Bone& bone : scenes::BodyBones()) {
            const Vec3 along = bone.to - bone.from;
            // The share of the bone's length at which the point's foot falls, held to the bone
            // itself. For a bone 2 long and a point 3 along it, 6 / 4 = 1.5 becomes 1, so the
            // distance is taken from the bone's end. The lower bound of 1e-6 avoids dividing by
            // zero for a bone without length.
            const float share = Clamp(Dot(point - bone.from, along) / std::max(Dot(along, along), 1e-6f), 0, 1);
            nearest = std::min(nearest, Distance(point, bone.from + along * share));
        }
        return nearest;
    };
    int pieces = 0;
    for (const MeshRenderer* piece : puppet->object().GetAllInChildren<MeshRenderer>()) {
        const Bounds& bounds = piece->mesh->GetBounds();
        // The centre of the mesh's bounds stands for the whole piece and is taken to world space,
        // where the bones at rest are given.
        EXPECT_LT(offBones(piece->transform().ToWorld(bounds.Center())), 0.12f) << piece->object().name;
        ++pieces;
    }
    EXPECT_GT(pieces, 10);
}

TEST_F(Puppets, CoincidentOrAbsentLandmarksLeaveTheJointsAsTheyWereUntilTheNextGoodFrame) {
    Build([&] { avatar->rightHand.puppetProvider.Set(right->object()); });
    // The squat is recorded first as the pose to come back to, and the wave after it as the last
    // good frame before the bad ones.
    Act(kSquatting);
    const auto squatting = Rotations();
    Act(kWaving);
    const auto waving = Rotations();
    // All points at the origin, all at one place away from it, and all not a number: none of these
    // gives a direction from which a rotation could be worked out.
    for (const Vec3 everywhere : {Vec3{}, kOne, kOne * NAN}) {
        pose.PushAllAt(everywhere);
        hands.PushAllAt(everywhere, 1);
        EXPECT_THAT(Rotations(), testing::Pointwise(SameRotation(), waving));
    }
    Act(kSquatting);
    // Matching the earlier squat shows that nothing of the bad frames, a NaN above all, stays
    // behind in the joints.
    EXPECT_THAT(Rotations(), testing::Pointwise(SameRotation(), squatting));
}

TEST_F(Puppets, ResettingGivesTheBindingPoseBackAndRebindingLogsNothing) {
    Build([&] {
        avatar->rightHand.puppetProvider.Set(right->object());
        avatar->leftHand.puppetProvider.Set(left->object());
    });
    const auto bound = Rotations();
    Act(kSquatting);
    const auto squatting = Rotations();
    puppet->ResetPuppet();
    left->ResetPuppet();
    right->ResetPuppet();
    // Cleared after the resets, so that the check on the log covers only what switching the avatar
    // off and on brings about.
    phone.log.clear();
    avatar->SetEnabled(false);
    avatar->SetEnabled(true);
    EXPECT_THAT(Rotations(), testing::Pointwise(SameRotation(), bound));
    EXPECT_THAT(phone.log, testing::IsEmpty());

    // Bound again to the same puppets, the whole character follows them as it did when first bound.
    avatar->ResetAvatar(puppet.Get(), right.Get(), left.Get());
    Act(kSquatting);
    EXPECT_THAT(Rotations(), testing::Pointwise(SameRotation(), squatting));
    EXPECT_THAT(phone.log, testing::IsEmpty());
}

TEST_F(Puppets, TheRootCanBeFrozenAndTheNeckLiesFourFifthsOfTheWayToTheHead) {
    Build([&] { puppet->freezeRelativeOrientation = true; });
    auto body = InScene(demo_take::FigureAt(kSquatting).body);
    // Landmarks 0 to 10 are the face. Turning them alone by 50 degrees turns the head against the
    // chest, and four fifths of that give the 40 expected of the neck.
    for (int face = 0; face <= 10; ++face) body[face] = Quat::Euler(0, 50, 0) * body[face];
    pose.Push(body);
    EXPECT_EQ(Joint(PoseJoints::Hips).LocalRotation(), Quat{});

    // The flag is read at each update, so clearing it takes effect with the next push and needs no
    // new Build.
    puppet->freezeRelativeOrientation = false;
    pose.Push(body);
    const Quat chest = Joint(PoseJoints::Chest).Rotation(), head = Joint(PoseJoints::Head).Rotation();
    EXPECT_NEAR(Angle(chest, head), 50, 1);
    EXPECT_NEAR(Angle(chest, Joint(PoseJoints::Neck).Rotation()), 40, 1);
    EXPECT_EQ(Bone(Neck).LocalRotation(), Quat{}) << "the character's neck is not driven";
}

TEST_F(Puppets, ABodyThatIsItsOwnMirrorImageGetsLimbsThatAreToo) {
    Build();
    const auto mirrored = [](Vec3 v) { return Vec3{-v.x, v.y, v.z}; };
    auto body = InScene(demo_take::FigureAt(kWaving).body);
    for (int i = 0; i < std::ssize(body); ++i) {
        const auto landmark = static_cast<PoseLandmarks>(i);
        // Looks for LEFT anywhere in the name, not just at its start.
        if (EnumName(landmark).find("LEFT") != std::string_view::npos) {
            // Only left landmarks are written and each is taken from its right counterpart, so the
            // order of the loop does not matter.
            body[i] = mirrored(body[static_cast<int>(Helpers::Flip(landmark))]);
        }
    }
    // The nose has no counterpart; the figure is its own mirror image only if the nose lies in the
    // plane x = 0.
    body[static_cast<int>(PoseLandmarks::NOSE)].x = 0;
    pose.Push(body);
    for (const PoseJoints right :
         {PoseJoints::RightShoulder, PoseJoints::RightUpperArm, PoseJoints::RightLowerArm, PoseJoints::RightHand,
          PoseJoints::RightUpperLeg, PoseJoints::RightLowerLeg, PoseJoints::RightFoot}) {
        const Transform &seen = Joint(right), &mirror = Joint(Helpers::Flip(right));
        EXPECT_THAT(mirror.Forward(), IsNear(mirrored(seen.Forward()), 1e-3f)) << EnumName(right);
        // Forward and up together fix a rotation, so a limb twisted about its own axis fails here
        // even if it points the right way.
        EXPECT_THAT(mirror.Up(), IsNear(mirrored(seen.Up()), 1e-3f)) << EnumName(right);
    }
}

TEST_F(Puppets, AHandThatIsTheMirrorImageOfTheOtherIsCopiedSo) {
    // The limits are not even about the rest angles, so an angle taken the wrong way round shows.
    Build([&] {
        for (const auto& hand : {left, right})
            hand->digitConstraints = {{HandJoints::Thumb0}, {HandJoints::Thumb1}, {HandJoints::Thumb2}};
    });
    const auto mirrored = [](Vec3 v) { return Vec3{-v.x, v.y, v.z}; };
    const auto seen = InScene(demo_take::FigureAt(kWaving).rightHand);
    auto other = seen;
    for (Vec3& point : other) point = mirrored(point);
    hands.Push(seen, GroupOf(Handedness::RIGHT));
    hands.Push(other, GroupOf(Handedness::LEFT));
    // The return type is spelled out because a lambda would otherwise return the Transform by
    // value.
    const auto joint = [](const HandPuppet& hand, int index) -> const Transform& {
        return hand.Get(0, index).PuppetJointTransform();
    };
    for (int index = 0; index < Helpers::GetLength<HandJoints>(); ++index) {
        EXPECT_THAT(joint(*left, index).Forward(), IsNear(mirrored(joint(*right, index).Forward()), 1e-3f))
            << EnumName(static_cast<HandJoints>(index));
    }
    EXPECT_THAT(joint(*left, 0).Up(), IsNear(mirrored(joint(*right, 0).Up()), 1e-3f));
}

TEST_F(Puppets, ATwistedBodyTurnsLittleAtTheSpineAndMoreAtTheChest) {
    Build();
    auto body = InScene(demo_take::FigureAt(kSquatting).body);
    pose.Push(body);
    const Quat hips = Joint(PoseJoints::Hips).Rotation();
    // The head and the shoulders turn; the hips stay.
    for (int above = 0; above < static_cast<int>(PoseLandmarks::LEFT_ELBOW); ++above) {
        body[above] = Quat::Euler(0, 40, 0) * body[above];
    }
    pose.Push(body);
    // Measured from the hips as they were before the twist, so it also counts any turn that the
    // hips themselves make.
    const auto turned = [&](PoseJoints joint) { return Angle(Joint(joint).Rotation(), hips); };
    EXPECT_GT(turned(PoseJoints::Spine), turned(PoseJoints::Hips) + 5);
    EXPECT_GT(turned(PoseJoints::Chest), turned(PoseJoints::Spine) + 5);
    // The chest stays short of the full 40 degrees by which the shoulders were turned.
    EXPECT_LT(turned(PoseJoints::Chest), 40);
}

TEST_F(Puppets, InAMirrorJointsAreReadFromTheOtherSideUnlessAbsolute) {
    Build();
    auto& pair = phone.Add<PairHandPuppet>([&](PairHandPuppet& p) {
        p.settings.Set(pose.object());
        p.leftHand.Set(left->object());
        p.rightHand.Set(right->object());
    });
    std::vector<int> reported;
    pair.OnUpdated().Add([&](int group) { reported.push_back(group); });
    hands.PushAllAt({}, 0);
    // A push for one group makes the pair report both of its hands, the left first.
    EXPECT_THAT(reported, testing::ElementsAre(0, 1));
    EXPECT_THAT([&] { pair.Get(2, 0); }, testing::Throws<std::logic_error>(Says("hand pair puppet 2")));
    EXPECT_THROW(pair.Lifecycle(), std::logic_error);

    // The puppet and the pair take their settings from `pose`, so this one flag turns both to
    // mirrored reading, with no new landmarks pushed.
    pose.mirror = true;
    EXPECT_EQ(puppet->Get(0, PoseJoints::RightHand).Correspondence(), LeftHand);
    EXPECT_EQ(puppet->GetAbsoluteJoint(0, PoseJoints::RightHand).Correspondence(), RightHand);
    // Hand 1 is the right one. Get swaps it for the left while the mirror is on, and
    // GetAbsoluteJoint does not.
    EXPECT_EQ(pair.Get(1, HandJoints::Wrist).Correspondence(), LeftHand);
    EXPECT_EQ(pair.GetAbsoluteJoint(1, HandJoints::Wrist).Correspondence(), RightHand);
}

TEST_F(Puppets, AHandHangsOnTheBodysWristAndKeepsItsFingersWithinTheirLimits) {
    Build([&] {
        right->optionalPosePuppet.Set(puppet->object());
        right->digitConstraints = {{HandJoints::Index1}};
    });
    Act(kFists);
    const auto joint = [&](HandJoints which) -> const HandJoint& { return right->Get(0, which); };
    EXPECT_THAT(joint(HandJoints::Wrist).PuppetJointTransform().Position(),
                IsNear(Joint(PoseJoints::RightHand).Position(), 1e-4f));
    EXPECT_NEAR(joint(HandJoints::Middle1).PitchDeviation, -90, 3);
    // In the fist the free middle finger bends to about -90, while the constrained index finger
    // stops at its limit of -10. A limit is met exactly, hence the much smaller tolerance.
    EXPECT_NEAR(joint(HandJoints::Index1).PitchDeviation, -10, 0.01f);
}

TEST_F(Puppets, ACharacterHeldByBothHandsMakesAFistWithEveryJointOfEveryFinger) {
    Build([&] {
        avatar->rightHand.puppetProvider.Set(right->object());
        avatar->leftHand.puppetProvider.Set(left->object());
    });
    std::vector<HumanoidBone> fingers;
    // Counts on the finger bones being numbered without gaps, from the left thumb to the right
    // little finger.
    for (int bone = static_cast<int>(LeftThumbProximal); bone <= static_cast<int>(RightLittleDistal); ++bone) {
        fingers.push_back(static_cast<HumanoidBone>(bone));
    }
    std::vector<Quat> open;
    for (const HumanoidBone finger : fingers) open.push_back(Bone(finger).LocalRotation());
    Act(kFists);
    for (std::size_t i = 0; i < fingers.size(); ++i) {
        // Local rotations are compared, so a joint that is merely carried along by the one before
        // it does not count as bent.
        EXPECT_GT(Angle(Bone(fingers[i]).LocalRotation(), open[i]), 20) << EnumName(fingers[i]);
    }
}

TEST_F(Puppets, AHandJointWrapsItsRestAngles) {
    HandJoint joint;
    joint.Reconstruct(LeftHand, main.object().CreateChild("Joint", {}, {350, 190, 0}).transform, Handedness::LEFT);
    // The rest angles are a pitch of 350 and a yaw of 190. The yaw differs by -160 - 190 = -350,
    // which wraps to 10, and the pitch by 30 - 350 = -320, which wraps to 40.
    joint.SetRotation(-160, 30);
    EXPECT_NEAR(joint.YawDeviation, 10, 0.01f);
    EXPECT_NEAR(joint.PitchDeviation, 40, 0.01f);
}

TEST_F(Puppets, TheEditorStepsSortPartsBySideAndFlipAHand) {
    Build();
    EXPECT_EQ(puppet->centreBodyParts.size(), 5);
    EXPECT_EQ(puppet->leftBodyParts.size(), 7);
    EXPECT_EQ(puppet->GetBodyParts({" ", "Foot"}, {"", "shape"}).size(), 2);
    right->editFlipParts = right->generateEmptyCentreParts = true;
    // OnValidate carries out the steps whose flags are set and clears the flags, so each request
    // is served once.
    right->OnValidate();
    EXPECT_EQ(right->centreBodyParts[0].correspondence, LeftHand);
    EXPECT_TRUE(phone.Logged("Modified 16 parts."));
    EXPECT_FALSE(right->editFlipParts || right->generateEmptyCentreParts);
}

TEST_F(Puppets, TurningTheCharacterTurnsWhatItCopies) {
    Build();
    Act(kWaving);
    const Vec3 forearm = Bone(RightLowerArm).Right();
    avatar->transform().SetEuler({0, 90, 0});
    // The same frame is pushed again, so any change in the forearm comes from the character's turn
    // alone.
    Act(kWaving);
    EXPECT_THAT(Bone(RightLowerArm).Right(), IsNear(Quat::Euler(0, 90, 0) * forearm, 1e-3f));
}

TEST_F(Puppets, WhatIsMissingIsReportedAndTheRestGoesOn) {
    phone.expectsExceptions = true;
    // Three things are taken away at once: the left hand's provider, the last of the puppet's left
    // parts, which is the foot, and one finger bone of the character's rig. Each has to be
    // reported without stopping the others.
    Build([&] {
        left->handProvider.provider = nullptr;
        left->handProvider.Reset();
        puppet->leftBodyParts.pop_back();
        avatar->rightHand.puppetProvider.Set(right->object());
        avatar->avatarSkeleton->animator->humanoid.erase(RightRingDistal);
    });
    EXPECT_TRUE(phone.Logged("Bodyloom [WoodenLeftHand]: Pose provider is not assigned or is not valid."));
    EXPECT_TRUE(phone.Logged("The avatar does not support driver RightRingDistal, is the avatar correctly configued"));
    Act(kFists);
    EXPECT_EQ(phone.CountLogged("The rig has no part for LeftFoot."), 2) << "on waking, and at the update";
    // The right index finger still follows its puppet, although the ring finger beside it has lost
    // a bone.
    EXPECT_GT(Angle(Bone(RightIndexDistal).LocalRotation(), Quat{}), 45);

    // The head already has a driver from the body, so this second one is a duplicate. It is also
    // built without a joint to copy.
    const auto second = std::make_shared<DirectJointBoneDriver>(nullptr);
    avatar->avatarSkeleton->SetDriver(Head, second);
    EXPECT_TRUE(phone.Logged("Duplicate drivers on avatar (Head). Only one driver per joint is supported."));
    avatar->avatarSkeleton->RequestUpdate(Head, second);
    EXPECT_FALSE(phone.Logged("badly constructed input"));
    // RequestUpdate logs nothing by itself; the bad driver comes to light only when the puppet
    // reports an update.
    puppet->OnUpdated().Fire(0);
    EXPECT_EQ(phone.CountLogged("badly constructed input"), 1);

    // A part that has gone since is missing too.
    const PuppetBodyPart& gone = puppet->rightBodyParts.back();
    Ref(gone.part)->object().Destroy();
    phone.RunFrames();
    Act(kFists);
    EXPECT_TRUE(phone.Logged(fmt::format("The rig has no part for {}.", EnumName(gone.correspondence))));

    puppet->object().Destroy();
    phone.RunFrames();
    // With no body puppet passed in, and the one in the scene destroyed, the avatar's own search
    // has nothing to find.
    avatar->ResetAvatar(nullptr, nullptr, nullptr);
    EXPECT_TRUE(phone.Logged("Trying to autoseek a puppet but failed"));
}

}  // namespace
}  // namespace tk::body
