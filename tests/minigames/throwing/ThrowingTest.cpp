/*
 * Plays the two throwing games in their own scenes. The ThrowingGame fixture loads a scene, finds
 * its thrower and swipes from one fixed pixel, and Basketball and Recycling add what each game
 * needs to aim and to read results, largely through the Instance of each manager. Later tests run
 * the game through Playtest scripts and judge screenshots, either by the colours found on a sign
 * or by switching one thing off and comparing pixels. Time matters throughout: the next ball is
 * held only some time after a throw, so most steps wait before they look.
 */
#include "minigames/throwing/Basketball.h"
#include "minigames/throwing/RandomObjectSwitcher.h"
#include "minigames/throwing/RecycleGameManager.h"
#include "minigames/throwing/SwipeShootWithTrajectory.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "playtest/Playtest.h"
#include "scenes/Scenes.h"
#include "support/Phone.h"
#include "support/Swipe.h"

namespace tk::minigames {
namespace {

using test::IsNear;

constexpr Vec2 kStart{640, 130};

class ThrowingGame : public testing::Test {
protected:
    // The scene has to be loaded before the thrower can be looked up. Derived fixtures rely on
    // this order too, since their members are initialised after this body has run.
    explicit ThrowingGame(const std::string& scene) {
        phone.LoadSceneNow(scene);
        phone.RunFrames(2);
        thrower = phone.scene.Find<SwipeShootWithTrajectory>();
    }

    // Looks the object up afresh on each call, so after a reset it may name another one. It needs
    // something to be held, as the pointer is dereferenced unchecked.
    SceneObject& Held() const { return *RandomObjectSwitcher::Instance->CurrentObject; }
    bool IsInHand() const { return Distance(Held().transform.Position(), thrower->ballSpawnPoint->Position()) < 1e-4f; }
    // The swipe is an offset from kStart in pixels. The 1.6 s cover the flight and the arrival of
    // the next ball, so throws can follow one another directly.
    void Throw(Vec2 swipe) {
        test::Swipe(kStart, kStart + swipe);
        phone.RunFor(1.6f);
    }

    test::Phone phone{{.scenes = scenes::AllScenes()}};
    Ref<SwipeShootWithTrajectory> thrower;
};

TEST(SwipeThrower, AimsByTheSwipeWithinItsLimits) {
    test::Phone phone;
    auto& thrower = phone.Add<SwipeShootWithTrajectory>();
    // Neither a camera nor a ball has been set up yet, and both calls must cope with that.
    thrower.TryShoot({}, {0, 500});
    thrower.ResetBall();
    // Turned by 90 degrees, the camera looks along +x and its right is -z. That is why the
    // expected direction below has 1 in x and the side negated in z.
    thrower.arCamera = phone.scene.Create("camera", {}, {0, 90, 0}).Add<Camera>();
    // Speed grows by 0.024 per pixel of swipe and stops at 24: 360 pixels give 8.64, 500 give 12,
    // and 1100 would give 26.4 but are cut to 24. A swipe down or sideways still lifts by 0.63,
    // and no swipe gives no velocity at all.
    const struct {
        Vec2 swipe;
        float lift, side, speed;
    } cases[] = {{{0, 360}, 0.9f, 0, 8.64f}, {{0, -500}, 0.63f, 0, 12}, {{1100, 0}, 0.63f, 0.35f, 24}, {{}, 0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_THAT(thrower.ComputeInitialVelocity({}, c.swipe),
                    IsNear(Normalized(Vec3{1, c.lift, -c.side}) * c.speed, 1e-3f));
    }
}

struct Basketball : ThrowingGame {
    Basketball() : ThrowingGame("Basketball") {}

    Vec3 Rim() const { return phone.scene.FindByName("TopTrigger")->transform.Position(); }
    /// Sends the held ball on its way from anywhere.
    void Shoot(Vec3 from, Vec3 velocity, int frames) {
        // With the thrower off and its scheduled call cancelled, no reset takes the ball away
        // during the counted frames. The ball is then fetched and released by hand, and its place
        // and velocity are set after the release so that they act on a free ball.
        thrower->SetEnabled(false);
        thrower->CancelCall();
        thrower->GetObject();
        thrower->ReleaseBallForShot();
        Held().transform.SetPosition(from);
        Held().Get<RigidBody>()->velocity = velocity;
        phone.RunFrames(frames);
    }
};

TEST_F(Basketball, SixtyPixelsThrowAndNothingElseDoesUntilTheNextBall) {
    const Ref first(Held());
    // One pixel short of the limit must neither draw the aiming line nor throw, and the swipe of
    // exactly 60 further down must throw.
    for (const float length : {0.0f, 59.0f}) {
        test::Drag(kStart, kStart + Vec2{0, length}, 2);
        EXPECT_FALSE(thrower->line->IsEnabled());
        test::Lift(kStart + Vec2{0, length});
        EXPECT_FALSE(thrower->IsInFlight());
    }
    test::Swipe(kStart, kStart + Vec2{0, 60});
    phone.RunFor(1.1f);
    EXPECT_FALSE(IsInHand()) << "the first hold must not fetch an early throw back";

    // The first ball is still out when this drag begins, and the next one arrives while the finger
    // is down. Even 300 pixels must not throw it, because the swipe started without a ball in
    // hand.
    test::Drag(kStart, kStart + Vec2{0, 300}, 30);
    test::Lift(kStart + Vec2{0, 300});
    EXPECT_FALSE(thrower->IsInFlight());
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(IsInHand());
}

TEST_F(Basketball, ACancelledSwipeThrowsAsALiftedOneDoes) {
    std::vector<Vec3> thrown;
    for (const TouchPhase end : {TouchPhase::Ended, TouchPhase::Canceled}) {
        test::Drag(kStart, kStart + Vec2{-40, 300});
        ASSERT_TRUE(thrower->line->IsEnabled());
        test::Lift(kStart + Vec2{-40, 300}, end);
        EXPECT_FALSE(thrower->line->IsEnabled());
        // Read straight after the lift, before any frame can change the velocity.
        thrown.push_back(Held().Get<RigidBody>()->velocity);
        phone.RunFor(0.3f);
        EXPECT_FALSE(IsInHand()) << static_cast<int>(end);
        phone.RunFor(1.3f);
        EXPECT_TRUE(IsInHand()) << "the next ball is held after the throw";
    }
    // Two balls that never moved would also agree with each other, so the first must have a real
    // speed.
    EXPECT_GT(Length(thrown[0]), 3);
    EXPECT_THAT(thrown[1], IsNear(thrown[0], 0.01f)) << "as fast and the same way";
}

TEST_F(Basketball, TheBallLandsOnTheMarker) {
    const Vec2 end = kStart + Vec2{-60, 110};
    test::Drag(kStart, end);
    const Ref marker = phone.scene.FindByName("LandingRing");
    const Vec3 marked = marker->transform.Position();
    EXPECT_THAT(thrower->line->points.back(), IsNear(marked, 0.011f));
    // A curve that ends in the air lands nowhere.
    for (const int points : {3, thrower->trajectoryPoints}) {
        thrower->trajectoryPoints = points;
        // The finger is reported at the same pixel again so that the curve is worked out anew with
        // the changed count.
        Input::Current().ReportTouch(0, TouchPhase::Moved, end);
        phone.RunFrames();
        EXPECT_EQ(marker->IsActive(), points > 3) << "the ring shows only while the curve lands";
    }
    test::Lift(end);
    EXPECT_FALSE(marker->IsActive());
    // Bound once, so that the loop keeps following the thrown ball whatever Held() names later.
    const RigidBody& ball = *Held().Get<RigidBody>();
    // Stops when the ball is down near the floor. The limit of 90 frames ends the test even if it
    // never gets there.
    for (int frame = 0; frame < 90 && ball.SimulatedPose().position.y > 0.16f; ++frame) phone.RunFrames();
    EXPECT_THAT(ball.SimulatedPose().position, IsNear(marked, 0.2f));
}

TEST_F(Basketball, AnyEasySwipeUpwardScoresOnceAndIsCheered) {
    std::vector<std::string> heard;
    Audio::Current().onClipStarted.Add([&](const AudioClip& clip) { heard.push_back(clip.Name()); });
    int baskets = 0;
    for (const float height : {200.0f, 320.0f, 450.0f, 580.0f}) {
        for (const float drift : {-70.0f, 0.0f, 60.0f}) {
            // Emptied for each throw, so a sound left from an earlier basket cannot satisfy the
            // check.
            heard.clear();
            Throw({drift, height});
            EXPECT_EQ(ScoreManager::Instance->score, ++baskets) << drift << " " << height;
            // Four heights and three drifts make twelve baskets: the first ten are counted aloud
            // by number, the last two get the general praise. Other sounds may be heard as well.
            const std::string count = baskets <= 10 ? fmt::format("speech/{}", baskets) : "speech/well-done";
            EXPECT_THAT(heard, testing::IsSupersetOf(std::vector<std::string>{"sounds/chime", count})) << baskets;
        }
    }
    EXPECT_EQ(ScoreManager::Instance->scoreText->text, "Score: 12");
}

TEST_F(Basketball, ABallAtTopSpeedScoresEveryTimeButNotFromBelow) {
    Shoot(Rim() - kUp * 0.8f, kUp * 3, 40);
    EXPECT_EQ(ScoreManager::Instance->score, 0);
    Held().tag = "Untagged";
    Shoot(Rim() + kUp, kUp * -24, 10);
    EXPECT_EQ(ScoreManager::Instance->score, 0) << "only a ball counts";
    Held().tag = "Ball";
    Random random;
    // At 24 units a second, the thrower's own top speed, a step of 0.02 s would carry the ball
    // 0.48 units, far enough to jump over something thin. The random start heights change where
    // the steps fall around the rim.
    for (int shot = 1; shot <= 50; ++shot) {
        const Vec2 off = random.InsideUnitCircle() * 0.05f;
        const Ref ball(Held());
        Shoot(Rim() + Vec3{off.x, random.Range(0.5f, 1.5f), off.y}, kUp * -24, 10);
        // Stops at the first miss, since one lost basket would put each later count off as well.
        ASSERT_EQ(ScoreManager::Instance->score, shot);
        EXPECT_FALSE(ball->IsActive()) << "a ball that scores leaves at once";
    }
}

TEST_F(Basketball, RecentringMovesTheOneHoopAndThePlanesStayHidden) {
    auto& placer = *phone.scene.Find<PlaceHoopOnTap>();
    const Ref hoop = placer.spawnedHoop;
    EXPECT_THAT(hoop->transform.Position(), IsNear(Vec3{0, 0, 3.6f}, 1e-3f));
    EXPECT_FALSE(HideARPlanes::Instance->planeManager->IsEnabled());
    ASSERT_FALSE(HideARPlanes::Instance->planeManager->Planes().empty());
    for (const auto& plane : HideARPlanes::Instance->planeManager->Planes()) {
        EXPECT_FALSE(plane->renderer->IsEnabled()) << "no found surface stays drawn once the hoop stands";
    }

    // Only the camera's heading turns the offset, not its downward tilt. Facing +x, 2 ahead
    // becomes x = 2 and 1 to the right becomes z = -1, while the height comes from the floor at 0
    // and not from the -0.5.
    placer.cameraOffset = {1, -0.5f, 2};
    placer.arCamera->transform().SetEuler({40, 90, 0});
    placer.RecenterHoop();
    EXPECT_THAT(hoop->transform.Position(), IsNear(Vec3{2, 0, -1}, 1e-3f));
    EXPECT_THAT(hoop->transform.Forward(), IsNear(kRight, 1e-3f));

    // With an empty mask no surface can be found, so the height falls back to the camera's own
    // plus the offset: 1.3 - 0.5 = 0.8. Looking straight down leaves no level forward direction,
    // yet the hoop must still land 2 ahead and 1 to the right.
    placer.placementMask = 0;
    placer.arCamera->transform().SetEuler({90, 0, 0});
    placer.RecenterHoop();
    EXPECT_THAT(hoop->transform.Position(), IsNear(Vec3{1, 0.8f, 2}, 1e-3f));
    EXPECT_EQ(phone.scene.FindAll<HoopScoreTwoTriggers>().size(), 1U);
}

struct Recycling : ThrowingGame {
    Recycling() : ThrowingGame("Recycling") {}

    BinType HeldType() const { return Held().Get<TrashItem>()->correctBinType; }
    // Bin values 0 to 3 give sideways swipes of -390, -130, 130 and 390 pixels. This relies on the
    // bins standing from left to right in the order of the enum.
    void ThrowInto(BinType bin) { Throw({(static_cast<float>(bin) - 1.5f) * 260, 300}); }

    // Bound after the base constructor has loaded the scene that holds the manager. An earlier
    // look at Instance would find none from this scene.
    RecycleGameManager& game = *RecycleGameManager::Instance;
};

TEST_F(Recycling, OnlyTheHintedBinCountsAndEachThrowCountsOnce) {
    // Puts the next break far beyond the seventeen throws below. The timer is started again so
    // that the new length takes effect.
    game.timeBeforeBreak = 1000;
    game.StartBreakTimer();
    // Blue is the wrong bin for any piece but a blue one, which goes to Green instead.
    ThrowInto(HeldType() == BinType::Blue ? BinType::Green : BinType::Blue);
    EXPECT_EQ(phone.CountLogged("Wrong bin → Score NOT counted."), 1);
    for (int thrown = 1; thrown <= 16; ++thrown) {
        for (const BinType bin : {BinType::Blue, BinType::Green, BinType::Black, BinType::Brown}) {
            const SceneObject& hint = *phone.scene.FindByName(fmt::format("Portal{}", EnumName(bin)));
            EXPECT_EQ(hint.Get<ParticleSystem>()->IsEmitting(), bin == HeldType());
        }
        ThrowInto(HeldType());
        ASSERT_EQ(game.score, thrown);
    }
    for (const BinCounterDisplay* display : phone.scene.FindAll<BinCounterDisplay>()) {
        EXPECT_EQ(display->countText->text, fmt::format("{} / 10", game.CountOf(display->binType)));
    }
}

TEST_F(Recycling, ABrokenBinRefusesUntilFivePiecesElsewhereEarnItsRepair) {
    // The first break comes at about ten seconds: none yet at 9.8, one at 10.1.
    phone.RunFor(9.8f);
    EXPECT_FALSE(game.currentBrokenBin);
    phone.RunFor(0.3f);
    const Ref bin = game.currentBrokenBin;
    EXPECT_TRUE(bin->brokenVisual->IsActive());
    EXPECT_FALSE(game.AddToBin(bin->binType));
    for (int thrown = 0; thrown < 5; ++thrown) {
        EXPECT_FALSE(game.repairButton->object().IsActive());
        // Asked for before each of the five pieces, when the repair is not yet earned. If it
        // worked early, the checks on the button and the log after the loop would fail.
        game.RepairCurrentBrokenBin();
        ASSERT_NE(HeldType(), bin->binType);
        ThrowInto(HeldType());
    }
    EXPECT_TRUE(game.repairButton->object().IsActive());
    EXPECT_FALSE(game.repairSlider->object().IsActive()) << "the full bar gives way to the button";
    EXPECT_EQ(phone.CountLogged("Broken Bin: "), 1);
    game.RepairCurrentBrokenBin();
    EXPECT_FALSE(bin->isBroken);
    EXPECT_EQ(game.repairSlider->Value(), 0);
    // A repair does not end the breaking: the wait runs again and a second break is logged.
    phone.RunFor(10.1f);
    EXPECT_EQ(phone.CountLogged("Broken Bin: "), 2);
}

TEST_F(Recycling, TheEleventhPieceIsRefusedAndRepairsNothing) {
    const auto displays = phone.scene.FindAll<BinCounterDisplay>();
    // The search result is dereferenced at once, so the scene must have a display for Green.
    const SceneObject& flash = *(*std::ranges::find(displays, BinType::Green, &BinCounterDisplay::binType))->ParticleFX;
    phone.RunFor(1.1f);
    EXPECT_FALSE(flash.IsActive());
    EXPECT_TRUE(game.AddToBin(BinType::Green));
    EXPECT_TRUE(flash.IsActive()) << "an accepted piece flashes its bin's counter";
    phone.RunFor(1.1f);
    EXPECT_FALSE(flash.IsActive());
    // Nine more after the one above fill the bin to its limit of ten.
    for (int i = 1; i < 10; ++i) EXPECT_TRUE(game.AddToBin(BinType::Green));
    // Names a bin in need of repair, so that an accepted piece would move the slider. The slider
    // staying at 0 then shows that the refused piece earned nothing.
    game.currentBrokenBin = game.GetBinByType(BinType::Blue);
    EXPECT_FALSE(game.AddToBin(BinType::Green));
    EXPECT_TRUE(phone.Logged("Green bin has reached its max limit."));
    EXPECT_EQ(game.repairSlider->Value(), 0);
    EXPECT_EQ(game.scoreText->text, "Score: 10");
}

TEST_F(Recycling, APieceWhoseBinBreaksInTheHandIsReplacedByOneThatCanBeThrown) {
    phone.RunFor(2);
    game.GetBinByType(HeldType())->SetBroken(true);
    RandomObjectSwitcher::Instance->RefreshAfterBinStateChanged();
    // The type is asked for again after the refresh, so the throw is aimed for the replacement and
    // not for the piece whose bin broke.
    ThrowInto(HeldType());
    EXPECT_EQ(game.score, 1);

    for (BinTarget* bin : phone.scene.FindAll<BinTarget>()) bin->SetBroken(true);
    RandomObjectSwitcher::Instance->RefreshAfterBinStateChanged();
    EXPECT_TRUE(phone.Logged("warning: No valid trash left to show"));
    // This swipe is 370 pixels long, well over the 60 that throw, so the empty hand is what stops
    // it.
    test::Swipe(kStart, {640, 500});
    EXPECT_FALSE(thrower->IsInFlight());

    game.GetBinByType(BinType::Brown)->SetBroken(false);
    RandomObjectSwitcher::Instance->RefreshAfterBinStateChanged();
    const std::string first = Held().name;
    // With one bin working, the choice swaps between two pieces: odd turns show the other, even
    // turns bring the first back.
    for (int turn = 1; turn <= 6; ++turn) {
        thrower->ResetBall();
        EXPECT_EQ(Held().name == first, turn % 2 == 0);
    }
}

/// The share of a world canvas, as it is drawn on the screen, whose pixels pass `looks`.
float ShownShare(const Texture& shot, SceneObject& canvas, const std::function<bool(Color32)>& looks) {
    // Corners 0 and 3 span the width on one edge and 1 and 2 on the opposite one, so u and v blend
    // to a point on the canvas even when it is tilted. Samples keep a tenth away from the borders.
    const auto corners = RectTransform::Of(canvas).WorldCorners();
    int passing = 0, all = 0;
    for (float u = 0.1f; u < 0.95f; u += 0.05f) {
        for (float v = 0.1f; v < 0.95f; v += 0.05f) {
            const Vec3 world = Lerp(Lerp(corners[0], corners[3], u), Lerp(corners[1], corners[2], u), v);
            // The main camera must stand as it did when the shot was taken, or the samples land
            // beside the canvas.
            const Vec3 pixel = Camera::Main()->WorldToScreen(world);
            passing += looks(shot.GetPixel(RoundToInt(pixel.x), RoundToInt(pixel.y)));
            ++all;
        }
    }
    return static_cast<float>(passing) / static_cast<float>(all);
}

TEST(RecyclingScene, EachBinShowsItsSignOnItsFrontAndItsCountOnItsLid) {
    playtest::Playtest game({});
    game.Run("device Kid\npress Recycling\nuntil text \"Score: 0\" 1\nwait 1.2");
    const Texture shot = game.Screenshot();
    // Bright but warm: red must exceed blue by more than 12. {245, 235, 215} passes, while pure
    // white has a difference of 0 and fails.
    const auto cream = [](Color32 p) { return p.r > 235 && p.g > 225 && p.b > 205 && p.r - p.b > 12; };
    const auto white = [](Color32 p) { return p.r > 225 && p.g > 225 && p.b > 225; };
    for (const char* bin : {"BlueBin", "GreenBin", "BlackBin", "BrownBin"}) {
        const SceneObject& shown = *game.device().scene.FindByName(bin);
        EXPECT_GT(ShownShare(shot, *shown.FindChild("Sign"), cream), 0.3f) << bin << " wears its sign's plate";
        EXPECT_GT(ShownShare(shot, *shown.FindChild("Counter"), white), 0.06f) << bin << " shows its count";
    }
}

TEST(BasketballScene, ABallCastsItsShadowOnTheFloorBelowItAndNoneOverNothing) {
    playtest::Playtest game({});
    game.Run("device Kid\npress Basketball\nuntil text \"Score: 0\" 1\nwait 1.2");
    auto& thrower = *game.device().scene.Find<SwipeShootWithTrajectory>();
    // Keeps the thrower from resetting or moving the ball while the pictures are compared.
    thrower.SetEnabled(false);
    thrower.CancelCall();
    // Still held, so it hangs wherever it is put.
    SceneObject& ball = *RandomObjectSwitcher::Instance->CurrentObject;
    ball.SetParent(nullptr);
    const auto floor = Raycast(Camera::Main()->ScreenPointToRay({1060, 110}));
    ASSERT_TRUE(floor);
    ball.transform.SetPosition(floor->point + kUp * 0.5f);
    game.Step();
    const Texture shadowed = game.Screenshot();
    SceneObject& shadow = *ball.FindChild("Shadow");
    // No step is run between the two shots, so the pixels that differ are those the shadow
    // darkened.
    shadow.SetActive(false);
    const Texture plain = game.Screenshot();
    std::vector<int> shaded;
    for (int i = 0; i < std::ssize(plain.Pixels()); ++i) {
        if (!(shadowed.Pixels()[i] == plain.Pixels()[i])) shaded.push_back(i);
    }
    EXPECT_GT(shaded.size(), 300U) << "the shadow is seen on the floor";

    // As over the edge of a found surface, where nothing is left to land on.
    shadow.SetActive(true);
    // The ball and its shadow object stay where they are, and just the surface under them is gone.
    // Fewer than a twentieth of the pixels shaded before may still differ from the plain picture.
    floor->collider->SetEnabled(false);
    game.Step();
    const Texture above = game.Screenshot();
    const auto stillShaded =
        std::ranges::count_if(shaded, [&](int i) { return !(above.Pixels()[i] == plain.Pixels()[i]); });
    EXPECT_LT(stillShaded, std::ssize(shaded) / 20) << "no shadow is left behind";
}

TEST(BasketballScene, TheAimedFlightShowsOnTheScreenAsADottedLine) {
    playtest::Playtest game({});
    // The script ends with the finger still down, 40 pixels right and 270 up from its start, so
    // the aim stays on the screen for both pictures.
    game.Run(
        "device Kid\npress Basketball\nuntil text \"Score: 0\" 1\nwait 1.2\ntouch down 640 130\ntouch move 680 400");
    const auto flight = game.device().scene.FindByName("Flight");
    ASSERT_TRUE(flight && flight->IsActive());
    const Texture aimed = game.Screenshot();
    flight->Get<LineRenderer>()->SetEnabled(false);
    // Draws again without a game step, in which the thrower could change the aim or show the line
    // again.
    game.Draw();
    const Texture unlined = game.Screenshot();
    int differing = 0;
    for (int y = 0; y < aimed.Height(); ++y) {
        for (int x = 0; x < aimed.Width(); ++x) differing += !(aimed.GetPixel(x, y) == unlined.GetPixel(x, y));
    }
    // The line is a few pixels wide and crosses a good part of the screen.
    EXPECT_GT(differing, 1000);
}

}  // namespace
}  // namespace tk::minigames
