/*
 * Drives small shell components on a Phone: a test adds one, advances time with RunFrames or
 * RunFor, then reads the scene, screen or log. The turner tests share AddTurner, which sets a
 * tilted rest pose, and DegreesFromRest, which measures against the same pose, so the two must
 * change together. The FruitGame fixture sets up a camera and two fruits, sends taps through the
 * touch input and compares the fruits' upward speeds.
 */
#include "minigames/shell/AndroidImmersiveMode.h"
#include "minigames/shell/DelayedEvent.h"
#include "minigames/shell/FruitGame.h"
#include "minigames/shell/Manager.h"
#include "minigames/shell/RotateFromDefaultAdvanced.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "playtest/Playtest.h"
#include "scenes/look/Outdoors.h"
#include "support/Phone.h"
#include "support/RecordingOpener.h"

namespace tk::minigames {
namespace {

using test::Phone;

TEST(Manager, OpensItsLinkLoadsScenesAndSurvivesAnUnknownOne) {
    Phone phone({.scenes = {{"Fruit", [](Scene&) {}}}});
    const Ref manager(phone.Add<Manager>());
    manager->WebsiteLink = "https://example.org/?a=b c";
    // No opener has been provided yet, so this call can only warn. The same call after one is
    // provided must pass the link on unchanged, with its space.
    manager->OpenLink();
    EXPECT_TRUE(phone.Logged("warning: Nothing on this device can open"));
    const auto& opener = test::ProvideRecordingOpener(phone);
    manager->OpenLink();
    EXPECT_THAT(opener.opened, testing::ElementsAre("https://example.org/?a=b c"));

    // The unknown name goes first, so that loading Fruit afterwards shows the failed request left
    // the manager usable.
    manager->LoadA("Nowhere");
    phone.RunFrames();
    EXPECT_EQ(phone.screen.sleepTimeout, -1);
    manager->LoadA("Fruit");
    phone.RunFrames();
    EXPECT_EQ(phone.scene.Name(), "Fruit");
}

TEST(Manager, AMenuWithNoBrowserSaysWhereTheWebsiteIs) {
    playtest::Playtest game{{}};
    game.Run("device Kid Menu\nwait 0.1");
    // The wait has to time out here. Otherwise the text might have been there before the press and
    // the next step would prove nothing.
    EXPECT_THROW(game.Run("until text \"No browser here\" 0.1"), playtest::StepFailure);
    game.Run("press Website\nuntil text \"No browser here\" 1");
}

TEST(AndroidImmersiveMode, TakesTheScreenAtStartAndOnRegainingFocusOnly) {
    Phone phone;
    phone.Add<AndroidImmersiveMode>();
    phone.RunFrames();
    // Reads the flag and clears it in one go, so a later true can only mean that the screen was
    // taken again.
    EXPECT_TRUE(std::exchange(phone.screen.fullScreen, false));
    phone.SetFocus(false);
    EXPECT_FALSE(phone.screen.fullScreen);
    phone.SetFocus(true);
    EXPECT_TRUE(phone.screen.fullScreen);
}

TEST(DelayedEvent, FiresOnceAfterFiveSeconds) {
    Phone phone;
    std::vector<float> times;
    phone.Add<DelayedEvent>().onTimerFinished.Add([&] { times.push_back(Time()); });
    // Twelve seconds leave room for a second firing at ten, so a single entry shows that the event
    // does not repeat.
    phone.RunFor(12);
    EXPECT_THAT(times, testing::ElementsAre(testing::FloatNear(5, 0.04f)));
}

RotateFromDefaultAdvanced& AddTurner(Phone& phone) {
    auto& turner = phone.scene.Create("turner", {}, {30, 0, 0}).Add<RotateFromDefaultAdvanced>();
    turner.rotationOffsetEuler = {0, 90, 0};
    turner.useSpeedInsteadOfDuration = true;
    return turner;
}

// The angle has no sign: it tells how far the turner is from rest, not which way it went.
float DegreesFromRest(const Component& turner) { return Angle(turner.transform().Rotation(), Quat::Euler(30, 0, 0)); }

TEST(RotateFromDefaultAdvanced, TurnsAboutItsRestAxesAndReturnsFromHalfway) {
    Phone phone;
    auto& turner = AddTurner(phone);
    turner.startDelay = 1;
    phone.RunFor(1);
    EXPECT_EQ(DegreesFromRest(turner), 0);
    // Speed mode turns 180 degrees a second: a quarter of a second gives 45 degrees, and the way
    // back from there takes as long again, just inside 0.27 s.
    phone.RunFor(0.25f);
    EXPECT_NEAR(DegreesFromRest(turner), 45, 1);
    turner.PlayBackToDefaultRotation();
    phone.RunFor(0.27f);
    EXPECT_EQ(DegreesFromRest(turner), 0);
    turner.PlayToDesiredRotation();
    phone.RunFor(2);
    // The offset stands to the right of the rest rotation, so the turn is about the tilted
    // object's own y axis. Swapped factors would turn it about the world's.
    EXPECT_EQ(Angle(turner.transform().Rotation(), Quat::Euler(30, 0, 0) * Quat::Euler(0, 90, 0)), 0);
}

TEST(RotateFromDefaultAdvanced, SwingsForEverAndLoopsOfNoLengthDoNotHang) {
    Phone phone;
    auto &swing = AddTurner(phone), &still = AddTurner(phone);
    swing.yoyoLoop = still.loop = true;
    // With no angle to cover, a loop run by speed has zero length. The component must still let
    // the frame end.
    still.rotationOffsetEuler = {};
    // Each 90-degree swing takes half a second, so the samples fall on the turning points.
    for (const float degrees : {90.0f, 0.0f, 90.0f, 0.0f}) {
        phone.RunFor(0.5f);
        EXPECT_NEAR(DegreesFromRest(swing), degrees, 5);
    }
}

class FruitGame : public testing::Test {
protected:
    FruitGame() {
        scenes::AddMainCamera(phone.scene, {0, 0, -10}, {});
        for (const float x : {0.0f, 3.0f}) {
            SceneObject& fruit = phone.scene.Create("fruit", {x, 0, 0});
            fruit.Add<SphereCollider>();
            // Without gravity the speeds stay at the sum of the pushes and can be compared
            // exactly.
            fruit.Add<RigidBody>().useGravity = false;
            fruit.Add<MeshRenderer>();
            fruit.Add<Fruit>();
            game.fruits.emplace_back(fruit);
        }
    }
    void Tap(Vec2 pixel) {
        Input::Current().ReportTouch(0, TouchPhase::Began, pixel);
        Input::Current().ReportTouch(0, TouchPhase::Ended, pixel);
        phone.RunFrames(2);
    }
    Vec2 Speeds() const {
        return {game.fruits[0]->Get<RigidBody>()->velocity.y, game.fruits[1]->Get<RigidBody>()->velocity.y};
    }

    Phone phone;
    // Initialised before the constructor body, which then fills its fruits before any frame runs.
    // It needs phone to be declared above it.
    cubesFalling& game = phone.Add<cubesFalling>();
};

TEST_F(FruitGame, FruitsJumpInTurnAndTheFirstOnceMoreWhileOneIsUnmarked) {
    phone.RunFor(1.1f);
    EXPECT_EQ(Speeds(), (Vec2{25, 0}));
    phone.RunFor(3);
    EXPECT_EQ(Speeds(), (Vec2{50, 25}));
    // The speeds show three pushes of 25, yet two jumps are logged: one push leaves no such entry.
    EXPECT_EQ(phone.CountLogged("jump"), 2);
    for (const auto& fruit : game.fruits) fruit->Get<Fruit>()->getClicked();
    EXPECT_FALSE(game.isGameFinished());
}

TEST_F(FruitGame, EveryTapInReachScoresAndAFinishedGameHasNoExtraJump) {
    Tap({640, 360});
    Tap({640, 360});
    Tap({100, 100});
    // Still straight ahead of the camera but now 55 units away, so the next tap at the same pixel
    // is refused for distance.
    game.fruits[0]->transform.SetPosition({0, 0, 45});
    Tap({640, 360});
    EXPECT_EQ(game.score, 2);
    EXPECT_EQ(game.fruits[0]->Get<Renderer>()->material->color, kBlack);
    EXPECT_EQ(game.fruits[1]->Get<Renderer>()->material->color, kWhite);
    // Marks the second fruit directly, since no tap above reached it. With both marked, the first
    // fruit ends at 25 and not at the 50 it has in the test above.
    game.fruits[1]->Get<Fruit>()->getClicked();
    phone.RunFor(3);
    EXPECT_EQ(Speeds(), (Vec2{25, 25}));
}

}  // namespace
}  // namespace tk::minigames
