/*
 * Checks small scene helpers: sounds, timers, dissolving, event relays, camera followers and
 * moving decorations. Where a helper is tested alone, a Phone holds just the objects it needs, and
 * the test reads their state after running time. The melting wall, the drumming hands and the
 * swaying camera are instead watched in the Helpers scene through a Playtest steered by short
 * scripts. Relays and delays are judged by the order of the marks they add to one string.
 */
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/Stage.h"
#include "playtest/Playtest.h"
#include "race/helpers/AudioManager.h"
#include "race/helpers/CameraFollowers.h"
#include "race/helpers/CountDownTimer.h"
#include "race/helpers/Decorations.h"
#include "race/helpers/Delays.h"
#include "race/helpers/DissolveLevelAnimator.h"
#include "race/helpers/EventRelays.h"
#include "race/helpers/ExtensionMethods.h"
#include "race/helpers/ObjectMover.h"
#include "support/Phone.h"

namespace tk::race {
namespace {

using test::IsNear;
using test::Phone;

// Zero lies halfway from -1 to 1, which is 1 between 0 and 2. Three lies two whole lengths in, and
// on the falling range 2 + 2 * (0 - 2) is -2, so nothing is clamped.
static_assert(ExtensionMethods::Remap(0, -1, 1, 0, 2) == 1 && ExtensionMethods::Remap(3, -1, 1, 2, 0) == -2);

TEST(AudioManager, TheFirstOneLastsAndPlaysEverySoundOfAName) {
    const auto build = [](Scene& scene) {
        const AudioClip clip = AudioClip::Load("sounds/engine");
        // Two sounds share a name but differ in volume and looping, so one call must start both,
        // and the flags later tell them apart.
        scene.Create("Sounds").Add<AudioManager>().sounds = {
            {"pickup", clip, 0.5f, true}, {"pickup", clip}, {"other", clip}};
    };
    Phone phone({.scenes = {{"Level", build}}});
    phone.LoadSceneNow("Level");
    const Ref first(AudioManager::instance.Get());
    // This load brings a second manager, which must give way to the one already there.
    phone.LoadSceneNow("Level");
    phone.RunFrames();
    ASSERT_THAT(phone.scene.FindAll<AudioManager>(), testing::ElementsAre(first.Get()));

    const auto playing = [&] {
        std::string flags;
        for (const Sound& sound : first->sounds) flags += sound.source->IsPlaying() ? '1' : '0';
        return flags;
    };
    first->PlaySound("pickup");
    first->PlaySound("unknown");
    EXPECT_EQ(playing(), "110");
    for (const auto& [sound, volume] : {std::pair{0, 0.5f}, {1, 1.0f}}) {
        EXPECT_EQ(first->sounds[sound].source->volume, volume) << "a sound plays loud unless it is given a volume";
    }
    // By now the clip has run out where it plays once, and goes on where it loops.
    phone.RunFor(1.5f);
    EXPECT_EQ(playing(), "100");
    first->StopSound("pickup");
    EXPECT_EQ(playing(), "000");
}

TEST(CountDownTimer, ShowsWholeSecondsPausesAndFinishesOnce) {
    Phone phone;
    Label& label = phone.Add<Label>();
    int finishes = 0;
    auto& timer = phone.Add<CountDownTimer>([&](CountDownTimer& t) {
        t.startTime = 61;
        t.timerText = label;
        t.OnTimerFinished = [&] { ++finishes; };
    });
    EXPECT_EQ(label.text, "01:01");
    // 59.5 s are left, shown as 59 because part seconds are dropped.
    phone.RunFor(1.5f);
    timer.PauseTimer();
    phone.RunFor(3);
    EXPECT_EQ(label.text, "00:59");

    timer.startTime = 0.5f;
    // A reset does not undo the pause, so a full second passes with only 0.5 s to go and nothing
    // finishes.
    timer.ResetTimer();
    phone.RunFor(1);
    EXPECT_EQ(finishes, 0);
    timer.ResumeTimer();
    phone.RunFor(2);
    EXPECT_EQ(label.text, "00:00");
    EXPECT_EQ(finishes, 1);
}

TEST(DissolveLevelAnimator, ChangesOnlyItsOwnPiecesAndGoesOnFromTheCurrentLevel) {
    Phone phone;
    auto &piece = phone.Add<MeshRenderer>(), &bystander = phone.Add<MeshRenderer>();
    // Both renderers begin with one shared material, so dissolving the piece must not change what
    // the bystander shows. The null among the targets must be passed over.
    piece.material = bystander.material;
    auto& dissolve = phone.Add<DissolveLevelAnimator>([&](auto& d) { d.targetRenderers = {nullptr, piece}; });
    const auto level = [&] { return piece.material->GetFloat("_DisloveLevel"); };

    dissolve.PlayTo(2, 1);
    phone.RunFor(0.5f);
    EXPECT_NEAR(level(), 1, 0.02f);
    EXPECT_EQ(bystander.material->GetFloat("_DisloveLevel"), 0);
    // This goes on from 1, not from 0, passing 2 after one second and reaching 3 after two, when
    // the piece is switched off.
    dissolve.PlayToFull();
    phone.RunFor(1);
    EXPECT_NEAR(level(), 2, 0.05f);
    phone.RunFor(1.05f);
    EXPECT_EQ(level(), 3);
    EXPECT_FALSE(piece.object().IsActive());
    // A duration of zero sets the level at once, without a frame.
    dissolve.PlayTo(0, 0);
    EXPECT_EQ(level(), 0);
}

TEST(DissolveLevelAnimator, EatsTheMeltingWallAwayOnTheScreen) {
    playtest::Playtest game({});
    game.Run("device Kid Helpers\nwait 2.5");
    // The brick wall stands right of the middle; its bricks are tomato and orange.
    const auto bricks = [&] {
        const Texture shot = game.Screenshot();
        int count = 0;
        for (int y = 360; y < 520; ++y) {
            for (int x = 790; x < 1030; ++x) {
                const Color32 p = shot.GetPixel(x, y);
                // Tomato (255, 99, 71) and orange (255, 165, 0) both pass: red is at least 90
                // above green, and blue stays under 110.
                count += p.r > 180 && p.r - p.g > 60 && p.b < 110;
            }
        }
        return count;
    };
    const int whole = bricks();
    // The later limits are shares of this count, so it must first be large enough to mean
    // something.
    ASSERT_GT(whole, 3000);
    game.Run("press Melt\nwait 1");
    const int halfEaten = bricks();
    EXPECT_GT(halfEaten, whole / 10);
    EXPECT_LT(halfEaten, whole * 7 / 10);
    game.Run("wait 1.5");
    EXPECT_LT(bricks(), whole / 50);
}

TEST(Helpers, EachDrummingHandLightsItsLampWhenItBeatsTheDrum) {
    playtest::Playtest game({});
    game.Run("device Kid Helpers\nwait 0.1");
    std::vector<SceneObject*> lamps;
    // Inactive objects are asked for too, since a lamp that is off would otherwise be missed.
    for (MeshRenderer* shown : game.device().scene.FindAll<MeshRenderer>(Inactive::Include)) {
        if (shown->object().name == "Lamp") lamps.push_back(&shown->object());
    }
    ASSERT_EQ(lamps.size(), 2U);
    std::vector<bool> lit(lamps.size());
    for (int frame = 0; frame < 600; ++frame) {
        game.Step();
        // A lamp may go out again, so having been lit once is remembered.
        for (std::size_t i = 0; i < lamps.size(); ++i) lit[i] = lit[i] || lamps[i]->IsActive();
    }
    EXPECT_THAT(lit, testing::Each(true));
}

TEST(Helpers, TheCameraSwaysOneWayForSixSecondsAndThenBack) {
    playtest::Playtest game({});
    game.Run("device Kid Helpers");
    const Transform& crane = game.device().scene.FindByName("Crane")->transform;
    const Quat rest = crane.LocalRotation();
    const auto swung = [&] { return Angle(crane.LocalRotation(), rest); };
    float widest = 0;
    // 350 frames are 5.8 s, just short of the turn at 6 s. Until then the angle may not shrink,
    // apart from 0.01 degrees of rounding. Frame 179 ends the third second.
    for (int frame = 0; frame < 350; ++frame) {
        game.Step();
        ASSERT_GE(swung(), widest - 0.01f) << "frame " << frame << ": it turns back too soon";
        widest = swung();
        if (frame == 179) {
            EXPECT_NEAR(widest, 5, 1) << "halfway through, halfway round";
        }
    }
    game.RunFor(3);
    EXPECT_LT(swung(), widest - 2) << "on its way back";
}

TEST(Helpers, DelaysAndRelaysChainThroughActivation) {
    Phone phone;
    std::string heard;
    SceneObject& lamp = phone.scene.Create("lamp");
    // Switched off before its parts are added, so that nothing is heard until the timer turns it
    // on.
    lamp.SetActive(false);
    lamp.Add<DisableAfterTime>();
    auto& relay = lamp.Add<GameEvent>();
    relay.OnEnableEvent.Add([&] { heard += "on "; });
    relay.OnDisableEvent.Add([&] { heard += "off "; });
    lamp.Add<OnDisableEvent>().OnDisable_Evnet.Add([&] { heard += "dark "; });
    auto& late = lamp.Add<OnActiveEvent>();
    late.delay = 1.5f;
    late.OnActive_Evnet.Add([&] { heard += "late"; });
    auto& timer = phone.Add<ActiveAfterTime>();
    timer.targetObject = lamp;

    timer.Active();
    phone.RunFor(0.9f);
    EXPECT_EQ(heard, "");
    phone.RunFor(1);
    EXPECT_EQ(heard, "on ");
    phone.RunFor(1);
    // The lamp is off again before the late event's 1.5 s are over, yet that event still comes.
    EXPECT_EQ(heard, "on off dark late");
}

TEST(Helpers, TriggerRelaysTellVisitorsApartByTag) {
    Phone phone;
    std::string heard;
    SceneObject& zone = phone.scene.Create("zone");
    zone.Add<BoxCollider>().isTrigger = true;
    zone.Add<OnTriggerEnterEvent>().OnTriggerEnter_Evnet.Add([&] { heard += 'T'; });
    auto& hands = zone.Add<HandController>();
    hands.OnTriggerStayLeftEvent.Add([&] { heard += 'L'; });
    hands.OnTriggerStayRightEvent.Add([&] { heard += 'R'; });
    hands.OnTriggerExitEvent.Add([&] { heard += '.'; });
    hands.OnDisableEvent.Add([&] { heard += '!'; });
    SceneObject& visitor = phone.scene.Create("visitor", kUp * 5);
    visitor.Add<SphereCollider>();
    for (const char* tag : {"left", "truck", "right"}) {
        visitor.tag = tag;
        // One height for each physics step. The first step inside is the entry and the next two
        // are stays, so a hand leaves two letters and the truck one. Ending outside gives the next
        // tag a fresh entry.
        for (const float height : {5.0f, 0.0f, 0.0f, 0.0f, 5.0f}) {
            visitor.transform.SetPosition(kUp * height);
            phone.Step(kPhysicsStep);
        }
    }
    hands.SetEnabled(false);
    EXPECT_EQ(heard, "LL.T.RR.!");
}

TEST(Helpers, FollowersFindACameraThatWakesAfterThem) {
    Phone phone;
    auto& sign = phone.Add<LookAtCamera>();
    auto& card = phone.Add<ARAlwaysInView>();
    SceneObject& camera = phone.scene.Create("camera", {-4, 0, 0}, {0, 90, 0});
    camera.tag = "MainCamera";
    camera.Add<Camera>();
    phone.RunFor(3);
    EXPECT_THAT(sign.transform().Forward(), IsNear(kRight, 1e-3f));
    // The card hangs 1.2 ahead of the camera and 0.3 below it, and faces along the line from
    // camera to card.
    EXPECT_THAT(card.transform().Position(), IsNear(Vec3{-2.8f, -0.3f, 0}, 1e-3f));
    EXPECT_THAT(card.transform().Forward(), IsNear(Normalized(Vec3{1.2f, -0.3f, 0}), 1e-3f));
}

TEST(Helpers, DecorationsSpinByFramesAndBobByTime) {
    Phone phone;
    auto& fins = phone.Add<FinsRotation>();
    auto& spinner = phone.scene.Create("spinner", {1, 2, 3}).Add<RotationObject>();
    spinner.particle = phone.scene.Create("particle");
    phone.Add<RotateSky>();
    auto &left = phone.scene.Create("left", -kRight).transform, &right = phone.scene.Create("right", kRight).transform;
    auto& gate = phone.Add<SeparatorMove>();
    gate.leftSeparator = left;
    gate.rightSeparator = right;
    auto& shut = phone.Add<SeparatorMove>();
    shut.leftSeparator = phone.scene.Create("shut", -kRight).transform;
    gate.PushSeparators(true);
    // Two seconds in 20 long frames keep the two measures apart: the fins turn 2 degrees a frame,
    // 40 in all, while the spinner's height follows sin(2.0), about 0.55 above its start.
    for (int frame = 0; frame < 20; ++frame) phone.Step(0.1);
    EXPECT_NEAR(fins.transform().LocalEuler().z, 40, 0.01f);
    EXPECT_NEAR(spinner.particle->transform.LocalEuler().z, 25, 0.01f);
    EXPECT_THAT(spinner.transform().Position(), IsNear(Vec3{1, 2 + 0.6f * std::sin(2.0f), 3}, 1e-3f));
    EXPECT_NEAR(SceneEnvironment().skyMaterial->GetFloat("_Rotation"), 0.8f, 1e-3f);
    EXPECT_NEAR(left.Position().x, -6, 0.01f);
    EXPECT_NEAR(shut.leftSeparator->Position().x, -1, 0.01f) << "a gate stays shut until it is pushed";
    gate.PushSeparators(false);
    phone.RunFor(2);
    EXPECT_NEAR(right.Position().x, 1, 0.01f);
}

TEST(ObjectMover, StepsAlongWorldAxesAndShowsThePosition) {
    Phone phone;
    auto& mover = phone.Add<ObjectMover>();
    // Without a target, a move must do nothing.
    mover.MoveXPlus();
    // The toy is turned a quarter, so a step along its own axes would show on the wrong label.
    mover.targetObject = phone.scene.Create("toy", {1, 0, 0}, {0, 90, 0});
    mover.xText = phone.Add<Label>();
    mover.yText = phone.Add<Label>();
    mover.zText = phone.Add<Label>();
    phone.RunFrames();
    EXPECT_EQ(mover.xText->text, "1.00");
    const auto shown = [&] { return mover.xText->text + " " + mover.yText->text + " " + mover.zText->text; };
    const struct {
        void (ObjectMover::*move)();
        const char* position;
    } steps[] = {{&ObjectMover::MoveXPlus, "1.10 0.00 0.00"},   {&ObjectMover::MoveZMinus, "1.10 0.00 -0.10"},
                 {&ObjectMover::MoveXMinus, "1.00 0.00 -0.10"}, {&ObjectMover::MoveYPlus, "1.00 0.10 -0.10"},
                 {&ObjectMover::MoveZPlus, "1.00 0.10 0.00"},   {&ObjectMover::MoveYMinus, "1.00 0.00 0.00"}};
    for (const auto& step : steps) {
        (mover.*step.move)();
        EXPECT_EQ(shown(), step.position);
    }
}

}  // namespace
}  // namespace tk::race
