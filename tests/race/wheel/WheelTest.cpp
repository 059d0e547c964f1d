/*
 * Feeds simulated joysticks and keys to the steering wheel's components and checks what the
 * reader, displays, hand zone and diagnostics make of them. WheelTest keeps a phone with an
 * assigner and a reader: PlugIn reports a device, the assigner gives it to the player whom the
 * reader follows, and Steer moves its first axis. Both run a frame, because reports take effect as
 * frames go by. The displays get their value from the reader, or from the keys if they have none.
 */
#include "platform/input/Input.h"
#include "platform/ui/Interface.h"
#include "race/flow/GameManager.h"
#include "race/kart/KartController.h"
#include "race/wheel/Diagnostics.h"
#include "race/wheel/SteeringDisplays.h"
#include "race/wheel/WheelAutoAssign.h"
#include "race/wheel/WheelController.h"
#include "support/Phone.h"

namespace tk::race {
namespace {

class WheelTest : public testing::Test {
protected:
    void PlugIn(int id, std::string name) {
        joysticks.ReportConnected(
            {.id = id, .name = std::move(name), .axes = {{"stick/x"}, {"axis7"}}, .buttons{10, {"b"}}});
        phone.RunFrames();
    }
    void Steer(float value, int id = 1) {
        joysticks.ReportAxis(id, 0, value);
        phone.RunFrames();
    }

    // Members are initialised in the order of declaration, so the phone must stay first: the
    // joysticks and both components need it. Its one scene builds nothing.
    test::Phone phone{{.scenes = {{"", [](Scene&) {}}}}};
    Joysticks& joysticks = Joysticks::Current();
    WheelAutoAssign& assigner = phone.Add<WheelAutoAssign>();
    WheelSteerReader& reader = phone.Add<WheelSteerReader>();
};

TEST_F(WheelTest, EveryJoystickPluggedInWhileTheAssignerRunsSteers) {
    PlugIn(1, "Pad");
    // 0.09 falls within the dead zone and reads as 0.
    Steer(0.09f);
    EXPECT_EQ(reader.GetSteerValue(), 0);
    PlugIn(2, "Wheel");
    Steer(0.6f, 2);
    reader.invert = true;
    EXPECT_EQ(reader.GetSteerValue(), -0.6f);

    // While the assigner is off, joystick 3 goes to player 1, whom the reader does not follow. Its
    // full turn therefore leaves the reader at -0.6 from joystick 2. Once enabled again, the
    // assigner takes joystick 3 over: the inverted reading becomes -1, and player 1 no longer has
    // it.
    assigner.SetEnabled(false);
    PlugIn(3, "Late");
    joysticks.Player(1)->AddJoystick(3);
    PlugIn(4, "Later");
    joysticks.ReportDisconnected(1);
    Steer(1, 3);
    EXPECT_EQ(reader.GetSteerValue(), -0.6f);
    assigner.SetEnabled(true);
    EXPECT_EQ(reader.GetSteerValue(), -1);
    EXPECT_FALSE(joysticks.Player(1)->HasJoystick(3));
}

TEST_F(WheelTest, PaddlesTakeTurnsAndTheBoostWaitsForAFullBar) {
    PlugIn(1, "Wheel");
    auto& kart = reader.object().Add<KartController>();
    auto& flow = phone.Add<GameManager>();
    // With the kart and the game flow disabled, their own updates leave the acceleration and the
    // boost flag as the buttons and the test set them.
    kart.SetEnabled(false);
    flow.SetEnabled(false);
    reader.kartController = kart;
    const auto press = [&](int button) {
        // Pressing and releasing fall into the same frame, so the reader must not miss a press
        // that is already over when the frame runs.
        joysticks.ReportButton(1, button, true);
        joysticks.ReportButton(1, button, false);
        phone.RunFrames();
    };
    // Inside this test kUp is a button and hides the vector of the same name.
    constexpr int kBoost = 0, kUp = 4, kDown = 5, kRestart = 9;

    press(kUp);
    // Storing 40 after the check makes a second press of the same paddle visible: it must leave 40
    // alone, since the other paddle's turn has come.
    EXPECT_EQ(std::exchange(kart.acceleration, 40), 50);
    press(kUp);
    EXPECT_EQ(kart.acceleration, 40);
    press(kDown);
    EXPECT_EQ(kart.acceleration, 0);

    press(kBoost);
    EXPECT_FALSE(kart.crystalBoostActive);
    flow.isBoostFull = true;
    press(kBoost);
    EXPECT_TRUE(kart.crystalBoostActive);

    // The restart destroys the kart, so the plain reference is of no use afterwards. A Ref can
    // still be asked whether its target lives.
    const Ref old(kart);
    press(kRestart);
    EXPECT_FALSE(old);
}

TEST_F(WheelTest, AReaderTriesAgainAtStartAndReportsAMissingPlayer) {
    PlugIn(1, "Wheel");
    joysticks.isReady = false;
    auto& early = phone.Add<WheelSteerReader>();
    EXPECT_TRUE(phone.Logged("warning: [WheelSteerReader]"));
    joysticks.isReady = true;
    // No player has the id 7. This reader tries on being added and again at its start, which
    // accounts for the two errors, and it reads 0 instead of failing.
    auto& lost = phone.Add<WheelSteerReader>([](auto& r) { r.inputPlayerId = 7; });
    Steer(1);
    EXPECT_EQ(early.GetSteerValue(), 1);
    EXPECT_EQ(lost.GetSteerValue(), 0);
    EXPECT_EQ(phone.CountLogged("error: [WheelSteerReader]"), 2);
}

TEST_F(WheelTest, ArrowsGrowWithTheSteeringAndItsSideBlinks) {
    PlugIn(1, "Wheel");
    auto& arrows = phone.Add<SteerArrows>();
    arrows.wheel = reader;
    arrows.CenterArrow = phone.scene.Create("centre");
    arrows.LeftSide = {LitMaterial()};
    arrows.RightSide = {LitMaterial()};
    for (int i = 0; i < 3; ++i) {
        arrows.leftSprites.emplace_back(phone.Add<Image>());
        arrows.rightSprites.emplace_back(phone.Add<Image>());
    }
    // Three arrows a side divide the steering into thirds: 0.34 is just past the first third and
    // lights two, 0.68 is past the second and lights three. At 0 the centre arrow stands alone.
    const struct {
        float steer;
        const char* shown;
    } cases[] = {{0.34f, ">>"}, {0.68f, ">>>"}, {0, "^"}, {-0.2f, "<"}};
    const auto litSides = [&] {
        int lit = 0;
        for (int frame = 0; frame < 40; ++frame, phone.RunFrames()) {
            for (const auto* side : {&arrows.LeftSide, &arrows.RightSide}) lit += (*side)[0]->HasKeyword("_EMISSION");
        }
        return lit;
    };
    EXPECT_EQ(litSides(), 0) << "a wheel held straight blinks neither side";
    for (const auto& c : cases) {
        Steer(c.steer);
        phone.RunFor(1);
        std::string shown = arrows.CenterArrow->IsActive() ? "^" : "";
        for (const auto& image : arrows.leftSprites) shown += image->IsEnabled() ? "<" : "";
        for (const auto& image : arrows.rightSprites) shown += image->IsEnabled() ? ">" : "";
        EXPECT_EQ(shown, c.shown);
    }
    // The wheel is still at -0.2 from the last case, so the left side blinks, lit for about half
    // of the 40 frames, and the right stays dark.
    int litFrames = 0;
    for (int frame = 0; frame < 40; ++frame, phone.RunFrames()) {
        litFrames += arrows.LeftSide[0]->HasKeyword("_EMISSION");
        EXPECT_FALSE(arrows.RightSide[0]->HasKeyword("_EMISSION"));
    }
    EXPECT_NEAR(litFrames, 20, 1);
}

// The slider is given no reader here. Holding the key carries the marker to -200 within a second,
// and the indicator goes out a frame after the release.
TEST_F(WheelTest, WithoutAReaderTheSliderFollowsTheKeys) {
    auto& slider = phone.Add<SteerSliderUI>();
    slider.marker = phone.Add<RectTransform>();
    slider.LeftIndecator = phone.scene.Create("left");
    slider.RightIndecatorUI = phone.scene.Create("right");
    Input::Current().ReportKey("Left", true);
    phone.RunFor(1);
    EXPECT_NEAR(slider.marker->AnchoredPosition().x, -200, 0.1f);
    EXPECT_TRUE(slider.LeftIndecator->IsActive());
    EXPECT_FALSE(slider.RightIndecatorUI->IsActive());
    Input::Current().ReportKey("Left", false);
    phone.RunFrames();
    EXPECT_FALSE(slider.LeftIndecator->IsActive());
}

TEST_F(WheelTest, TheZoneFiresOnlyWithBothHandsInside) {
    const auto bringIn = [&](std::string tag) -> SceneObject& {
        // The hand first spends two frames above the zone, so that moving it to the origin is a
        // real entry.
        SceneObject& hand = phone.scene.Create("hand", kUp * 5);
        hand.tag = std::move(tag);
        hand.Add<SphereCollider>();
        phone.RunFrames(2);
        hand.transform.SetPosition({});
        phone.RunFrames(5);
        return hand;
    };
    // Either hand may come first; each order gets a zone of its own.
    for (const auto& [first, second] : {std::pair("left", "right"), {"right", "left"}}) {
        auto& zone =
            phone.Add<WheelController>([](auto& z) { z.object().template Add<BoxCollider>().isTrigger = true; });
        int fired = 0;
        zone.OnTriggerStayEvent.Add([&] { ++fired; });
        SceneObject& hand = bringIn(first);
        EXPECT_EQ(fired, 0) << first;
        SceneObject& other = bringIn(second);
        EXPECT_GT(std::exchange(fired, 0), 0);
        // With the first hand gone, the other one still inside must not keep the zone firing.
        hand.transform.SetPosition(kUp * 5);
        phone.RunFrames(5);
        EXPECT_EQ(fired, 0) << first;
        other.transform.SetPosition(kUp * 5);
        // A zone that stayed active would meet the hands of the next round as well.
        zone.object().SetActive(false);
        phone.RunFrames();
    }
}

TEST_F(WheelTest, DiagnosticsPreferTheWheelAndOutliveIt) {
    PlugIn(2, "Pad");
    PlugIn(1, "Logitech G29");
    phone.Add<JoystickAxisDump>();
    phone.Add<AxisScanner>();
    phone.Add<ListDevices>();
    phone.Add<AndroidAxisProbe>();
    phone.Add<AndroidBindingSniffer>();
    joysticks.ReportButton(1, 4, true);
    Steer(-0.75f);
    // The turn ends at 0.5 after reaching -0.75, so the current value reads 0.50 while the peak
    // keeps the greater size without its sign.
    Steer(0.5f);
    for (const char* line :
         {"[AXIS DUMP] Found joystick: 'Pad'  axes=2  buttons=10", "axis[0] = 0.50  (id=0, name=stick/x)",
          "button[4] = DOWN", "Axis 1: 1", "Device: Pad | Layout: Joystick",
          "AxisProbe: device='Logitech G29' layout='Joystick' found 1 axes: stick/x"}) {
        EXPECT_TRUE(phone.Logged(line)) << line;
    }
    EXPECT_THAT(Interface::Current().VisibleTexts(),
                testing::IsSupersetOf({"stick/x      = 0.50", "/Logitech G29/stick/x  peak=0.75"}));
    // Once the wheel is unplugged the tools must keep running on the remaining pad, with two texts
    // still on show.
    joysticks.ReportDisconnected(1);
    phone.RunFrames();
    EXPECT_EQ(Interface::Current().VisibleTexts().size(), 2U);
}

}  // namespace
}  // namespace tk::race
