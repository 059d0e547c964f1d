/*
 * Swipes on a simulated phone throw darts, and the tests look at what comes of them: the dart's
 * speed, the darts left on the board, or the pixels of paint. The first tests build a bare thrower
 * by hand; the later ones load a whole scene or play it by written steps. The paint tests share a
 * fixture that flicks a dart, gives it its paint after the throw and then counts the board's
 * pixels by colour. Game time has to run between a throw and the checks on the board, since a dart
 * needs it to land.
 */
#include "minigames/darts/DartThrowers.h"
#include "minigames/darts/PaintableBoard.h"
#include "platform/physics/Physics.h"
#include "platform/render/Overlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "playtest/Playtest.h"
#include "scenes/Scenes.h"
#include "support/Phone.h"
#include "support/Swipe.h"
#include "support/Uploaded.h"

namespace tk::minigames {
namespace {

using enum DartPaintColor::PaintType;

/// The speed at which a thrower with its defaults lets a dart go when the touch ends as `end`; 0 when it throws none.
template <class Thrower>
float SpeedAfter(Vec2 swipe, int frames, TouchPhase end) {
    test::Phone phone;
    auto& thrower = phone.Add<Thrower>();
    thrower.arCamera = phone.Add<Camera>();
    thrower.spawnPoint = thrower.transform();
    test::Swipe({100, 100}, Vec2{100, 100} + swipe, frames);
    // The same swipe without a template must throw nothing. This also makes sure that the search
    // below can't take some other body for the dart.
    EXPECT_EQ(phone.scene.Find<RigidBody>(), nullptr);

    thrower.dartTemplate = [](Scene& scene) -> SceneObject& { return scene.Create("dart"); };
    test::Swipe({100, 100}, Vec2{100, 100} + swipe, frames, end);
    const RigidBody* dart = phone.scene.Find<RigidBody>();
    return dart ? Length(dart->velocity) : 0;
}

// Below the caps, a throw has 0.6 times the pixels moved in a frame as its speed: 100 pixels in 12
// frames give 5, 40 in 6 give 4. The 400 pixels in 12 frames would give 20 and are held at 12 and
// 14. A rise of 79 is too little for the swipe and one of 80 is enough, so {96, 28} fails there in
// spite of its length of 100, while the flick takes it. The flick in turn refuses 200 pixels
// spread over 60 frames.
TEST(DartThrowers, TheSwipeOrFlickSetsTheSpeed) {
    const struct {
        Vec2 swipe;
        int frames;
        float swiped, flicked;
    } cases[] = {{{0, 20}, 6, 0, 0},   {{0, 40}, 6, 0, 4},     {{0, 79}, 6, 0, 7.9f}, {{60, 80}, 12, 5, 5},
                 {{96, 28}, 12, 0, 5}, {{0, 400}, 12, 12, 14}, {{0, 200}, 60, 2, 0},  {{}, 2, 0, 0}};
    // A cancelled touch throws as a lifted one does.
    for (const TouchPhase end : {TouchPhase::Ended, TouchPhase::Canceled}) {
        for (const auto& c : cases) {
            EXPECT_NEAR(SpeedAfter<ARDartThrowMobile>(c.swipe, c.frames, end), c.swiped, 0.01f) << c.swipe.y;
            EXPECT_NEAR(SpeedAfter<ARDartThrowFlick>(c.swipe, c.frames, end), c.flicked, 0.01f) << c.swipe.y;
        }
    }
}

TEST(DartThrowers, AFlickAfterARestIsTimedByItsLastTenthOfASecond) {
    test::Phone phone;
    auto& thrower = phone.Add<ARDartThrowFlick>();
    thrower.arCamera = phone.Add<Camera>();
    thrower.spawnPoint = thrower.transform();
    thrower.dartTemplate = [](Scene& scene) -> SceneObject& { return scene.Create("dart"); };
    // The finger rests for 30 frames and then rises 40 pixels in 6: five moves in the loop and the
    // lift. Timed over all 36 frames, the speed would be 0.6 * 40 / 36, about 0.67, and not 4.
    test::Drag({100, 100}, {100, 100}, 30);
    for (int frame = 1; frame < 6; ++frame) {
        Input::Current().ReportTouch(0, TouchPhase::Moved, {100, 100 + 40.0f * static_cast<float>(frame) / 6});
        phone.RunFrames();
    }
    test::Lift({100, 140});
    const RigidBody* dart = phone.scene.Find<RigidBody>();
    ASSERT_NE(dart, nullptr);
    EXPECT_NEAR(Length(dart->velocity), 4, 0.01f) << "as fast as the same flick without the rest";
}

TEST(Darts, SlowAndFastSwipesStickAndAMissIsClearedAway) {
    test::Phone phone({.scenes = scenes::AllScenes()});
    phone.LoadSceneNow("Darts");
    for (const int frames : {45, 20, 8, 8}) test::Swipe({640, 130}, {640, 430}, frames);
    phone.scene.Find<ARDartThrowMobile>()->ThrowDart(50);
    phone.RunFor(1);
    // After one second all five darts exist. Four seconds later one is gone, and the four that are
    // left must be stuck to the board.
    EXPECT_EQ(phone.scene.FindAll<DartStickToBoard>().size(), 5U);
    phone.RunFor(4);

    const auto darts = phone.scene.FindAll<DartStickToBoard>();
    EXPECT_EQ(darts.size(), 4U);
    for (const DartStickToBoard* dart : darts) {
        ASSERT_EQ(dart->object().Parent(), phone.scene.FindByTag("Board"));
        EXPECT_NEAR(dart->transform().LocalPosition().z, 0.01f, 0.003f);
        EXPECT_THAT(dart->transform().Forward(), test::IsNear(kForward, 0.01f));
    }
}

TEST(PaintMixing, PairsMixInEitherOrderAndOtherwiseTheNewerPaintWins) {
    const struct {
        PaintType one, other, mixture;
    } cases[] = {{Red, Yellow, Orange}, {Blue, Yellow, Green},   {Red, Blue, Purple}, {Red, Green, Brown},
                 {Blue, Orange, Brown}, {Yellow, Purple, Brown}, {Blue, Blue, Blue}};
    for (const auto& c : cases) {
        EXPECT_EQ(PaintableBoard::MixPaintTypes(c.one, c.other), c.mixture);
        EXPECT_EQ(PaintableBoard::MixPaintTypes(c.other, c.one), c.mixture);
    }
    // These pairs have no mixture, so the result is the second argument, which is therefore the
    // place of the newer paint. A caller that swaps the two still gets the mixtures above right
    // and goes wrong here.
    EXPECT_EQ(PaintableBoard::MixPaintTypes(Orange, Yellow), Yellow);
    EXPECT_EQ(PaintableBoard::MixPaintTypes(Brown, Red), Red);
}

// `shown` is declared last and so is destroyed first, while the phone and the board it was made
// from are still there.
class PaintDarts : public testing::Test {
protected:
    PaintDarts() {
        phone.LoadSceneNow("PaintDarts");
        phone.RunFrames(2);
        board = phone.scene.Find<PaintableBoard>();
        thrower = phone.scene.Find<ARDartThrowFlick>();
        shown.emplace(board->Picture());
    }

    /// On the board as it is shown.
    long Covered(PaintType type) {
        // The colour must match exactly, so a pixel that is blended with another colour counts for
        // neither.
        return std::ranges::count(shown->Pixels(), ToColor32(board->GetColorForType(type)));
    }
    long Painted() {
        return std::ranges::count_if(shown->Pixels(), [](Color32 c) { return c != ToColor32(kWhite); });
    }
    /// The dart is dipped in `paint` as it leaves the hand.
    void Flick(Vec2 to, PaintType paint = Red) {
        // The order matters: the swipe creates the dart, the last one in the list then gets its
        // paint, and the 0.3 seconds let it fly and land. The swipe has to be one that throws, or
        // the list may have no last dart.
        test::Swipe({640, 130}, to);
        phone.scene.FindAll<DartPaintColor>().back()->CurrentPaintType = paint;
        phone.RunFor(0.3f);
    }
    /// Where the splash-size bar's colour lies on the screen.
    Rect ShownCharge() {
        // The bar is found by what its absence changes. The canvas is painted with the fill and
        // without it, and the two vertex lists agree up to where the fill's own vertices begin.
        // Their number is the difference in length: with 40 vertices against 34, six belong to the
        // fill. The box around them is the result.
        Image& fill = *thrower->splashSizeSlider->fill;
        const Canvas& canvas = *fill.object().GetInParents<Canvas>();
        Overlay with, without;
        canvas.Paint(with);
        fill.SetEnabled(false);
        canvas.Paint(without);
        fill.SetEnabled(true);
        const auto& all = with.Vertices();
        const auto first = std::ranges::mismatch(all, without.Vertices(),
                                                 [](const auto& a, const auto& b) { return a.position == b.position; })
                               .in1 -
                           all.begin();
        // If the lists do not differ, `first` is the length of the list and at() throws instead of
        // reading past the end.
        float left = all.at(first).position.x, right = left, bottom = all.at(first).position.y, top = bottom;
        for (const OverlayVertex& v : std::span(all).subspan(first, all.size() - without.Vertices().size())) {
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
            bottom = std::min(bottom, v.position.y);
            top = std::max(top, v.position.y);
        }
        return {left, bottom, right - left, top - bottom};
    }
    void Charge(int frames) {
        // The finger leaves the button upwards, far enough for a flick, so a test can show that
        // the place where a touch began decides what it does.
        test::Drag({1194, 126}, {1194, 500}, frames - 1);
        test::Lift({900, 600});
    }

    test::Phone phone{{.scenes = scenes::AllScenes()}};
    Ref<PaintableBoard> board;
    Ref<ARDartThrowFlick> thrower;
    std::optional<test::Uploaded> shown;
};

TEST_F(PaintDarts, PaintLandsNearTheFingerAndOverlapsMix) {
    const Vec2 finger{800, 460};
    Flick(finger, Blue);
    const SceneObject& splash = phone.scene.Find<SplashColorReceiver>()->object();
    EXPECT_THAT(Camera::Main()->WorldToScreen(splash.transform.Position()),
                test::IsNear(Vec3{finger.x, finger.y, 2.5f}, 36));
    // The ray runs from the camera through the splash to the board's collider. If it meets the
    // board farther away than the splash, the splash is in front.
    const Vec3 eye = Camera::Main()->transform().Position(), at = splash.transform.Position();
    const auto behind = Raycast(*board->object().GetInChildren<Collider>(), {eye, at - eye});
    ASSERT_TRUE(behind);
    EXPECT_GT(behind->distance, Distance(eye, at)) << "the splash is in front of the board, where it is seen";
    const Vec2 uv = Raycast(Camera::Main()->ScreenPointToRay(finger - Vec2{0, 30}))->textureCoordinate;
    EXPECT_EQ(board->Picture()->Sample(uv), (Color{0, 0, 1}));

    // The second dart is aimed 15 pixels to the right, so the splashes overlap in part and blue
    // and yellow both remain beside their green mixture.
    Flick(finger + Vec2{15, 0}, Yellow);
    for (const PaintType paint : {Blue, Yellow, Green}) EXPECT_GT(Covered(paint), 50);
    phone.RunFor(0.4f);
    EXPECT_EQ(phone.scene.Find<SplashColorReceiver>(), nullptr);
    EXPECT_EQ(phone.scene.Find<DartPaintSplash>(), nullptr);

    board->ClearBoard();
    EXPECT_EQ(Painted(), 0);
    Flick(finger, Red);
    // Equal counts mean that no red mixed with the earlier blue or yellow, so clearing also
    // empties what the mixing goes by.
    EXPECT_EQ(Covered(Red), Painted());
}

TEST(PaintDartsScene, TheSplashSizeBarFillsUpwardsWhileBiggerIsHeld) {
    playtest::Playtest game({});
    // The touch is still down when the picture is taken. The fixture's test gets 0.7 of the bar
    // from 60 frames, so at 60 frames a second 0.7 seconds fill about 0.49 of it.
    game.Run("device Kid\npress PaintDarts\nwait 0.5\ntouch down 1194 126\nwait 0.7");
    const Texture shot = game.Screenshot();
    // The bar stands 52 wide and 240 high over the button; half charged, its lower half is pink right across.
    const auto pink = [&](int x, int y) {
        // The three differences share one limit: {240, 140, 190} differs by 15 + 6 + 6 = 27 and
        // still passes for pink.
        const Color32 p = shot.GetPixel(x, y);
        return std::abs(p.r - 255) + std::abs(p.g - 134) + std::abs(p.b - 184) < 60;
    };
    for (const int x : {1184, 1194, 1204}) {
        EXPECT_TRUE(pink(x, 250)) << x;
        EXPECT_FALSE(pink(x, 420)) << x;
    }
}

TEST(PaintDartsScene, AHitSpraysDropsOfItsPaintOutPastItsSplash) {
    playtest::Playtest game({});
    game.Run("device Kid\npress PaintDarts\nwait 0.5\ntouch down 640 130\ntouch up 640 420");
    const Scene& scene = game.device().scene;
    ASSERT_TRUE(game.RunUntil([&] { return scene.Find<SplashColorReceiver>() != nullptr; }, 1));
    game.RunFor(0.15);
    const SplashColorReceiver& splash = *scene.Find<SplashColorReceiver>();
    // Three pictures peel off the layers: drops and splash, the splash alone, then neither. No
    // step is run between them, so the differences come from what was switched off.
    const Texture sprayed = game.Screenshot();
    splash.splashParticles->SetEnabled(false);
    const Texture blob = game.Screenshot();
    splash.splashRenderer->SetEnabled(false);
    const Texture bare = game.Screenshot();
    const Vec3 hit = Camera::Main()->WorldToScreen(splash.transform().Position());
    // How far from the hit the first picture differs from the second.
    const auto reach = [&](const Texture& with, const Texture& without) {
        // Two equal pictures leave this at 0, which fails the checks below.
        float farthest = 0;
        for (int y = 0; y < with.Height(); ++y) {
            for (int x = 0; x < with.Width(); ++x) {
                if (!(with.GetPixel(x, y) == without.GetPixel(x, y)))
                    farthest = std::max(farthest, Distance(Vec2{hit.x, hit.y}, Vec2{x + 0.5f, y + 0.5f}));
            }
        }
        return farthest;
    };
    const float blobReach = reach(blob, bare), sprayReach = reach(sprayed, blob);
    EXPECT_GT(blobReach, 10) << "the splash itself is seen";
    EXPECT_GT(sprayReach, 1.25f * blobReach) << "drops fly out past the splash";
}

TEST_F(PaintDarts, TheChargeGoesWithItsOwnDartOnly) {
    Charge(60);
    EXPECT_NEAR(thrower->splashSizeSlider->Value(), 0.7f, 0.001f);
    const Rect charged = ShownCharge();
    EXPECT_EQ(phone.scene.Find<DartSplashSize>(), nullptr) << "a touch that began on the button throws nothing";
    // This dart misses the board with the charge on it. The multiplier goes with the dart and the
    // slider falls back to 0, so the next flick makes a small splash.
    Flick({200, 450});
    EXPECT_NEAR(phone.scene.Find<DartSplashSize>()->splashSizeMultiplier, 1.72f, 0.001f);
    EXPECT_EQ(thrower->splashSizeSlider->Value(), 0);
    EXPECT_EQ(Painted(), 0);

    Flick({640, 400});
    const long small = Painted();
    EXPECT_THAT(small, testing::AllOf(testing::Gt(300), testing::Lt(2500)));
    // At 0.7 for 60 frames, 100 frames would come to about 1.17, more than the bar holds, so this
    // is the full bar that the first one is measured against.
    Charge(100);
    const Rect full = ShownCharge();
    EXPECT_THAT((Vec2{charged.x, charged.y}), test::IsNear(Vec2{full.x, full.y}, 1)) << "the upright bar fills upwards";
    EXPECT_NEAR(charged.width, full.width, 1);
    EXPECT_NEAR(charged.height / full.height, 0.7f, 0.04f);
    Flick({640, 400});
    EXPECT_GT(Painted(), 5 * small);
}

TEST_F(PaintDarts, TheHandShowsThePaintThatTheDartWillCarry) {
    // This local hides the fixture's member of the same name: here it is the dart in the hand, not
    // the picture.
    const Ref shown = phone.scene.FindByName("HeldDart")->GetInChildren<DartPaintColor>();
    std::vector<PaintType> thrown;
    thrower->onThrown.Add([&] {
        thrown.push_back(
            phone.scene.FindAll<DartPaintSplash>().back()->object().Get<DartPaintColor>()->CurrentPaintType);
    });
    std::set<PaintType> promised;
    for (int dart = 0; dart < 12; ++dart) {
        EXPECT_EQ(shown->dartRenderers.at(0)->material->color, shown->CurrentColor);
        EXPECT_EQ(shown->CurrentColor, board->GetColorForType(shown->CurrentPaintType)) << "the colour it paints";
        promised.insert(shown->CurrentPaintType);
        // The promise is read before the swipe, because the hand may show the next paint once this
        // dart is gone.
        const PaintType promise = shown->CurrentPaintType;
        test::Swipe({640, 130}, {640, 400});
        ASSERT_EQ(thrown.size(), dart + 1U);
        EXPECT_EQ(thrown.back(), promise);
        phone.RunFor(0.4f);
    }
    EXPECT_EQ(promised.size(), 3U) << "every paint comes up";
}

TEST_F(PaintDarts, SplatsOfNoSizeOrWithoutAMaskPaintNothingAndEdgesAreClipped) {
    board->PaintAtUV({0.5f, 0.5f}, Red, 0.005f);
    board->PaintAtUV({0.5f, 0.5f}, Red, -1);
    // The size is left at its default, which does paint at {0, 1} below, so it is the huge and the
    // NaN coordinate that stop this call.
    board->PaintAtUV({1e20f, NAN}, Red);
    EXPECT_EQ(Painted(), 0);
    board->PaintAtUV({0, 1}, Red);
    const long corner = Painted();
    EXPECT_GT(corner, 0);
    // There are two ways to have no mask, an empty entry and an empty list. Both flicks go where
    // another test paints, yet the count must stay at the corner splat.
    board->splatMasks = {nullptr};
    Flick({640, 400});
    board->splatMasks.clear();
    Flick({640, 400});
    EXPECT_EQ(Painted(), corner);
}

}  // namespace
}  // namespace tk::minigames
