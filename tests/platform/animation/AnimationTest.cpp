/*
 * Moves transforms by animator clips and by tweens, then checks where they stand after a given
 * time. The tests share a fixture with an arm at {1, 0, 0} and an animator that already has a
 * looping idle state. Animator tests add states and links before time runs, while tween tests act
 * on the arm directly.
 */
#include "platform/animation/Animator.h"
#include "platform/animation/Tween.h"
#include "support/Phone.h"

namespace tk {
namespace {

using test::IsNear;

struct Animating : testing::Test {
    test::Phone phone;
    Transform& arm = phone.scene.Create("Arm", {1, 0, 0}).transform;
    Animator& animator = phone.Add<Animator>([](Animator& a) { a.AddState(AnimationClip("idle").Loop()); });
};

TEST_F(Animating, ParametersChooseTheStateAndItsClipMovesFromTheRestPose) {
    Transform& hand = phone.scene.Create("Hand", {2, 0, 0}).transform;
    animator.AddState(AnimationClip("lift", 1).Move(arm, {{}, {0, 2, 0}}).Move(hand, {{}, {0, 0, 2}}));
    animator.AddTransition(Animator::kAnyState, "lift", {{"good", true}, {"anim", 2}});
    animator.AddExit("lift", "idle", {{"good", false}});

    // One of the two conditions is not enough: idle stays until the integer matches as well.
    animator.SetBool("good", true);
    phone.RunFrames();
    EXPECT_EQ(animator.CurrentState(), "idle");
    animator.SetInteger("anim", 2);
    // Half of the one-second clip adds half of each offset to the rest position, so the arm goes
    // from {1, 0, 0} to {1, 1, 0}.
    phone.RunFor(0.5f);
    EXPECT_THAT(arm.Position(), IsNear(Vec3{1, 1, 0}, 0.01f));
    EXPECT_THAT(hand.Position(), IsNear(Vec3{2, 0, 1}, 0.01f)) << "each moved thing follows its own track";

    animator.SetBool("good", false);
    // The exit's condition already holds, but lift has played 0.9 of its second and must finish
    // first.
    phone.RunFor(0.4f);
    EXPECT_EQ(animator.CurrentState(), "lift");
    phone.RunFor(0.4f);
    EXPECT_EQ(arm.Position(), (Vec3{1, 0, 0}));

    arm.SetPosition({5, 5, 5});
    phone.RunFrames();
    EXPECT_EQ(arm.Position(), (Vec3{5, 5, 5})) << "a channel at rest is not the animator's";
}

TEST_F(Animating, ClipEventsComeOncePerPass) {
    int hops = 0, steps = 0;
    animator.AddState(AnimationClip("hop", 0.5f).At(0, [&] { ++hops; }));
    animator.AddState(AnimationClip("walk", 0.5f).Loop().At(0.5f, [&] { ++steps; }));
    animator.AddExit("hop", "idle");

    animator.Play("hop");
    phone.RunFor(2);
    EXPECT_EQ(hops, 1);
    animator.Play("walk");
    // Two seconds hold four passes of the half-second loop, hence four steps.
    phone.RunFor(2);
    EXPECT_EQ(steps, 4);
    animator.Play("fly");
    EXPECT_TRUE(phone.Logged("has no state \"fly\""));
}

TEST_F(Animating, AValueTweenOvershootsLandsExactlyAndChains) {
    float value = 0, highest = 0;
    bool called = false;
    TweenValue(arm, 10, 20, 0.5f, [&](float v) { highest = std::max(highest, value = v); })
        .SetEase(Ease::OutBack)
        .OnComplete([&] { TweenDelayedCall(arm, 1, [&] { called = true; }); });
    // The tween ends at 0.5 s and the chained call waits one more second, so it is due at 1.5 s:
    // not yet at 1.45, done at 1.55. The ease overshoots by a tenth of the way, to 21.
    phone.RunFor(1.45f);
    EXPECT_EQ(value, 20);
    EXPECT_NEAR(highest, 21, 0.05f);
    EXPECT_FALSE(called);
    phone.RunFor(0.1f);
    EXPECT_TRUE(called);
}

TEST_F(Animating, TweensAreCompletedKilledOrEndedWithTheirTarget) {
    PunchPosition(arm, kUp, 0.3f, 5);
    phone.RunFrames(4);
    EXPECT_GT(arm.Position().y, 0.8f);
    CompleteTweens(arm);
    EXPECT_EQ(arm.Position(), (Vec3{1, 0, 0}));

    // From 340 to 0 the short way is 20 degrees up through 360, so halfway is 350 and not 170.
    // Killing the tween leaves the arm there.
    arm.SetEuler({0, 340, 0});
    TweenLocalRotation(arm, {}, 1).SetEase(Ease::Linear);
    phone.RunFor(0.5f);
    KillTweens(arm);
    phone.RunFor(1);
    EXPECT_NEAR(arm.Euler().y, 350, 0.1f);

    TweenScale(arm, {}, 1).OnComplete([] { ADD_FAILURE(); });
    // A tween whose target is gone must end without calling OnComplete.
    arm.object().Destroy();
    phone.RunFor(2);
}

TEST_F(Animating, ARestartedPlayerBeginsFromWhereItFirstStood) {
    auto& player = arm.object().Add<TweenPlayer>();
    player.id = "coin";
    player.create = [](Transform& target) -> Tween& { return PunchScale(target, kOne, 0.5f); };
    // Each restart cuts into a running punch. Were the enlarged scale taken as the new base, the
    // peak would climb beyond 2.
    for (int i = 0; i < 3; ++i) {
        player.RestartAllById("coin");
        phone.RunFrames(3);
        EXPECT_NEAR(arm.LocalScale().x, 2, 0.01f);
    }
    phone.RunFor(1);
    // No player has this id, so nothing may start and the scale stays at one.
    player.RestartById("fan");
    phone.RunFrames(3);
    EXPECT_EQ(arm.LocalScale(), kOne);
}

}  // namespace
}  // namespace tk
