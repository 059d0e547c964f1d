/*
 * Checks the smoothing filters alone, then the modifiers inside a solution's stack, and last the
 * modifier that attaches a tracked hand to a tracked body. A modifier works on a current value and
 * a target: some only change the target, and a later one has to write it into the current value
 * before the solution shows it. The order in the stack therefore matters. Expected numbers depend
 * on the time step, so the tests choose their steps with care and derive shares and angles from
 * them.
 */
#include "bodytracking/Feed.h"
#include "bodytracking/core/Solutions.h"
#include "bodytracking/core/modifiers/HolisticHandsModifier.h"
#include "bodytracking/core/modifiers/OutputModifiers.h"
#include "bodytracking/core/modifiers/TargetModifiers.h"

namespace tk::body {
namespace {

using test::IsNear;
using enum PoseLandmarks;
using enum HandLandmarks;

constexpr float kFrame = 1.0f / 60, kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(OneEuroFilter, BlendsByFrequencyAndIsNotSpoiledByBadInput) {
    OneEuroFilterFloat filter(60);
    // The first value has nothing to blend with and is returned as it is.
    EXPECT_EQ(filter.Filter(0, kFrame), 0);
    for (const auto& [value, step] : {std::pair(kNaN, kFrame), {INFINITY, kFrame}, {5, 0}, {5, -1}, {5, kNaN}}) {
        EXPECT_EQ(filter.Filter(value, step), 0);
    }
    // The rejected inputs left no trace, so this blend starts from 0 and goes 0.149 of the way to
    // 1.
    EXPECT_NEAR(filter.Filter(1, kFrame), 0.149f, 0.001f);

    OneEuroFilterVector3 vector(60);
    vector.Filter(kOne, kFrame);
    // One bad component rejects the whole vector; neither 9 gets in.
    EXPECT_EQ(vector.Filter({9, kNaN, 9}, kFrame), kOne);
}

TEST(OneEuroFilter, FollowsFastMotionCloserWithBetaAndRefusesBadParameters) {
    test::Phone phone;
    OneEuroFilterFloat filter(60);
    // The minimum cutoff of 0 is refused and stays at 1, while beta takes its new value of 1 from
    // the same call. That gives the cutoff used below: 1 + 1 x 60 x 0.1486 = 9.92.
    filter.UpdateParams(60, 0, 1, 1);
    EXPECT_TRUE(phone.Logged("error: mincutoff should be > 0"));
    filter.Filter(0, kFrame);
    // The filtered speed is 60 x 0.1486, so the cutoff is 9.92.
    EXPECT_NEAR(filter.Filter(1, kFrame), 0.634f, 0.001f);

    LowPassFilter lowPass(0.5f, 0);
    lowPass.Filter(0);
    // An alpha of 1.5 is refused and the former 0.5 is used: 0.5 x 2 + 0.5 x 0 = 1.
    EXPECT_EQ(lowPass.filterWithAlpha(2, 1.5f), 1);
    EXPECT_TRUE(phone.Logged("error: alpha should be in (0.0., 1.0]"));
}

TEST(OneEuroFilter, ARotationDoesNotSwingThroughItsNegation) {
    OneEuroFilterQuaternion filter(60);
    const Quat q = Quat::Euler(10, 70, 0);
    filter.Filter(q, kFrame);
    // A quaternion and its negation are the same rotation. A product of 1, and not -1, shows that
    // the result keeps the sign it had and its unit length.
    EXPECT_NEAR(Dot(filter.Filter({-q.x, -q.y, -q.z, -q.w}, kFrame), q), 1, 1e-5f);
}

struct Modifying : BodyTest {
    PoseFeed& feed = phone.Add<PoseFeed>();
    LandmarkModifierStack& stack = phone.Add<LandmarkModifierStack>();
    PoseSolution& solution = phone.Add<PoseSolution>([this](PoseSolution& s) {
        s.landmarkProvider.Set(feed.object());
        s.normalizedLandmarkProvider.Set(feed.object());
        s.landmarkModifiers = stack;
    });

    // Modifiers run in the order in which they were appended, so the order of these calls in a
    // test is part of its setup.
    template <class T>
    T& Stack() {
        T& modifier = phone.Add<T>();
        stack.modifiers.emplace_back(modifier.object());
        return modifier;
    }
    Vec3 Nose() { return solution.Landmarks().Get(0, NOSE).Position; }
    // One step is one update of the solution, and its length sets how far a smoothing modifier
    // moves.
    Vec3 NoseAfter(Vec3 source, double seconds = 0.02) {
        feed.PushAllAt(source);
        phone.Step(seconds);
        return Nose();
    }
};

TEST_F(Modifying, TargetModifiersActOnlyThroughALaterWriter) {
    auto& freeze = Stack<Freeze>();
    Stack<PresenseCutoff>();
    freeze.enable = false;
    // Nothing in the stack writes the target yet, so the nose stays at its zero value.
    EXPECT_EQ(NoseAfter(kUp), Vec3{});
    // A Passthrough still writes when its enable is false, which is how the next check gets to see
    // the source.
    Stack<Passthrough>().enable = false;
    EXPECT_EQ(NoseAfter(kUp), kUp);

    freeze.enable = true;
    EXPECT_EQ(NoseAfter(kRight), kUp);
    freeze.enable = false;
    feed.presence = 0.49f;
    // The cutoff includes its limit: 0.49 holds the last point and 0.5 lets the new one through.
    EXPECT_EQ(NoseAfter(kRight), kUp);
    feed.presence = 0.5f;
    EXPECT_EQ(NoseAfter(kRight), kRight);
    stack.enable = false;
    // A disabled stack writes nothing, so the output stays where it was.
    EXPECT_EQ(NoseAfter(kForward), kRight);
}

TEST_F(Modifying, APinnedBodyStandsOnTheGroundOfTheNodeThatTheMirrorChooses) {
    auto& pin = Stack<PinAtMinimum>();
    pin.provider.Set(feed.object());
    auto& placed = Stack<MirrorableTransformTargets>();
    placed.adapterSettingsProvider.Set(feed.object());
    placed.parent = phone.scene.Create("Plain", {5, 0, 0}).transform;
    placed.mirroredTransform = phone.scene.Create("Mirrored", {-5, 0, 0}).transform;
    Stack<Passthrough>();
    PoseFeed::Points body{};
    // All other points are zero, which makes this heel the lowest point, 0.75 below the nose.
    body[static_cast<int>(LEFT_HEEL)].y = -0.75f;
    feed.Push(body);

    phone.RunFrames();
    EXPECT_EQ(Nose(), (Vec3{5, 0, 0}));
    // Without a ground transform the body was moved to its node but not lifted. With one, the
    // lowest point is raised to the ground and the nose with it, by 0.75.
    pin.optionalGroundTransform = placed.parent;
    feed.mirror = true;
    phone.RunFrames();
    EXPECT_EQ(Nose(), (Vec3{-5, 0.75f, 0}));

    // Smoothed, the lift covers a share of the way in each frame's time.
    pin.shouldSmooth = true;
    body[static_cast<int>(LEFT_HEEL)].y = -1.75f;
    feed.Push(body);
    phone.Step(0.02);
    // The lift goes from 0.75 towards 1.75 and covers 0.02 x 10 = 0.2 of that in this step: 0.75 +
    // 0.2 x 1 = 0.95.
    EXPECT_NEAR(Nose().y, 0.95f, 1e-4f);
}

TEST_F(Modifying, SimpleSmoothKeepsTheGroupAliveUntilItHasArrived) {
    auto& smooth = Stack<SimpleSmooth>();
    const auto seen = [&] { return solution.Landmarks().Get(0, NOSE); };
    EXPECT_THAT(NoseAfter(kUp), IsNear(kUp * 0.2f, 1e-5f));
    // How sure the tracker is follows faster than where the point is, but not at once.
    for (const float sure : {seen().Visibility, seen().Presence}) EXPECT_NEAR(sure, 0.6f, 1e-5f);
    // At a speed of 10, a step of 0.1 seconds covers the full share of 1, so the point arrives
    // exactly.
    EXPECT_EQ(NoseAfter(kRight, 0.1), kRight);
    EXPECT_EQ(seen(), (Landmark{kRight, 1, 1}));
    feed.presence = 0;
    NoseAfter(kRight, 0.1);
    EXPECT_EQ(seen(), (Landmark{kRight, 0, 0}));
    feed.presence = 1;

    smooth.speed = 1;
    NoseAfter({});
    phone.RunFor(2);
    // The feed alone would be stale after two seconds, but the output is still moving. From 0.98
    // it shrinks by a 60th each frame, 0.98 x (59/60)^120 = 0.13, and the group is let go once
    // about 0.1 remains.
    EXPECT_TRUE(solution.Landmarks().Events().IsAlive(0));
    phone.RunFor(0.5f);
    EXPECT_FALSE(solution.Landmarks().Events().IsAlive(0));
    EXPECT_NEAR(Nose().x, 0.1f, 0.005f);
}

TEST_F(Modifying, EuroSmoothGrowsBeyondItsFirstDataCount) {
    // Filters are prepared for two points only, yet the right foot, far beyond them, has to be
    // smoothed like the rest.
    Stack<EuroSmooth>().PreCalculate(kFrame, 2);
    NoseAfter({}, kFrame);
    NoseAfter(kUp, kFrame);
    EXPECT_NEAR(solution.Landmarks().Get(0, RIGHT_FOOT).Position.y, 0.149f, 0.001f);
}

struct AttachingAHand : BodyTest {
    PoseFeed& pose = phone.Add<PoseFeed>();
    HandsFeed& hands = phone.Add<HandsFeed>();
    HolisticHandsModifier& modifier = phone.Add<HolisticHandsModifier>([this](HolisticHandsModifier& m) {
        m.adapterSettings.Set(pose.object());
        m.poseProvider.Set(pose.object());
        m.poseSourceProvider.Set(pose.object());
        m.handSourceProvider.Set(hands.object());
    });
    PoseFeed::Points body{};
    HandsFeed::Points hand{};

    Vec3& At(PoseLandmarks landmark) { return body[static_cast<int>(landmark)]; }

    /// The left forearm points along +x and the right one hangs; the hand itself points along +z.
    AttachingAHand() {
        At(LEFT_SHOULDER) = {-0.2f, 0.5f, 0};
        At(RIGHT_SHOULDER) = {0.2f, 0.5f, 0};
        At(LEFT_ELBOW) = At(LEFT_SHOULDER) + kForward * 0.25f;
        At(RIGHT_ELBOW) = At(RIGHT_SHOULDER) + kForward * 0.25f;
        At(LEFT_WRIST) = At(LEFT_ELBOW) + kRight * 0.25f;
        At(RIGHT_WRIST) = At(RIGHT_ELBOW) - kUp * 0.25f;
        // The palm points lie 0.03 to either side and 0.1 ahead, so together they give the hand a
        // direction and an up side. The middle fingertip, 0.2 ahead, is the length that the test
        // measures.
        for (const auto point : {INDEX1, INDEX2}) hand[static_cast<int>(point)] = {0.03f, 0, 0.1f};
        for (const auto point : {PINKY1, RING2}) hand[static_cast<int>(point)] = {-0.03f, 0, 0.1f};
        hand[static_cast<int>(MIDDLE4)] = {0, 0, 0.2f};
    }

    /// Where the middle fingertip settles when the hand is seen at `offset`.
    Vec3 SettledFingertip(Vec3 offset) {
        HandsFeed::Points seen = hand;
        for (Vec3& point : seen) point += offset;
        Landmark current, target{seen[static_cast<int>(MIDDLE4)]};
        bool stayAlive = false;
        // Two seconds of frames let the smoothing settle, so the result no longer depends on where
        // it started.
        for (int frame = 0; frame < 120; ++frame) {
            pose.Push(body);
            hands.Push(seen);
            // The three calls belong together in this order for each frame, after both sources
            // have been pushed.
            modifier.PreCalculate(kFrame, 21);
            modifier.Modify(static_cast<int>(MIDDLE4), current, target, stayAlive, kFrame);
            modifier.PostCalculate(kFrame);
        }
        EXPECT_TRUE(stayAlive);
        return current.Position;
    }
};

TEST_F(AttachingAHand, TheHandSitsOnTheWristAndLeansTowardsTheForearm) {
    modifier.PreCalculate(kFrame, 21);  // before any data, which must leave no trace
    const Vec3 finger = SettledFingertip({}) - At(LEFT_WRIST);
    EXPECT_NEAR(Length(finger), 0.2f, 1e-3f);
    // The blend of 0.7375 between two rotations a quarter turn apart.
    EXPECT_NEAR(Angle(finger, kRight), 22.7f, 2);
    // Where the hand was seen does not matter: only its shape is used, and the wrist of the body
    // gives the place.
    EXPECT_THAT(SettledFingertip({3, 2, 1}) - At(LEFT_WRIST), IsNear(finger, 1e-3f));

    pose.mirror = true;
    // In the mirror the hand moves to the right wrist and lies straight along the hanging forearm.
    EXPECT_THAT(SettledFingertip({}), IsNear(At(RIGHT_WRIST) - kUp * 0.2f, 1e-3f));
}

TEST_F(AttachingAHand, TheHandIsLostThreeBodyUpdatesBehindAndFoundAtItsNext) {
    for (int round = 0; round < 2; ++round) {
        // The first round has seen no hand yet and loses it at the third body. The second starts
        // from a hand just found and needs four, 3 here and one more below.
        for (int i = 0; i < 2 + round; ++i) pose.Push(body);
        // Data for the other hand must not reset the count.
        hands.Push(hand, GroupOf(Handedness::RIGHT));
        EXPECT_FALSE(modifier.IsHandLost());
        pose.Push(body);
        EXPECT_TRUE(modifier.IsHandLost());
        hands.Push(hand);
        EXPECT_FALSE(modifier.IsHandLost());
    }
}

}  // namespace
}  // namespace tk::body
