/*
 * Exercises what a spectator does with tools and obstacles: giving tools to robots, sending robots
 * to work, clearing obstacles by touch, and collecting pickups. Several tests put more than one
 * member into a Party, act on one phone and check another, with frames run in between for messages
 * to arrive. Gestures are tested both as touches on a phone and as bare lists of points given to
 * Recognize.
 */
#include "race/helpers/EventRelays.h"
#include "race/protocol/RemoteCalls.h"
#include "spectator/Site.h"
#include "spectator/tools/ARGazeInteractor.h"
#include "spectator/tools/Gestures.h"
#include "spectator/tools/OutlineUtil.h"
#include "spectator/tools/PickupLimiter.h"
#include "spectator/tools/PickupPoints.h"
#include "spectator/tools/Robert.h"
#include "spectator/tools/SimpleGestureRecognizer.h"
#include "spectator/tools/ToolInventory.h"
#include "support/Swipe.h"

namespace tk::test {
namespace {

using namespace spectator;

TEST(Equipping, OnlyAHeldToolThatSuitsAnEmptyHandedRobotIsSpentAndShared) {
    using enum ToolType;
    // A press arrives as text, either a name or a number: "2" is taken as Shovel, "chainsaw" fails
    // because case counts, and "99" is turned away for want of stock. An empty logged text means
    // that no message is checked.
    const struct {
        WorkerBotType robot;
        ToolType holding;
        const char* pressed;
        ToolType result;
        const char* logged;
    } cases[] = {
        {WorkerBotType::Trees, None, "ChainSaw", ChainSaw, ""},
        {WorkerBotType::Rocks, None, "2", Shovel, ""},
        {WorkerBotType::Trees, None, "chainsaw", None, "Invalid tool name string: chainsaw"},
        {WorkerBotType::Trees, None, "Shovel", None, "Tool Shovel is not allowed for this worker type."},
        {WorkerBotType::ZebraCrossing, None, "Shovel", None, "is not allowed"},
        {WorkerBotType::Rocks, None, "Hammer", None, "No Hammer left in inventory."},
        {WorkerBotType::Rocks, None, "99", None, "left in inventory."},
        {WorkerBotType::Rocks, Chisel, "Shovel", Chisel, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        Party party;
        const Site zoe(party), sam(party);
        auto& inventory = sam.phone.Add<ToolInventory>();
        inventory.shovelCount = inventory.chainSawCount = 1;
        inventory.shovelButton = sam.phone.Add<Button>();
        inventory.chainSawButton = sam.phone.Add<Button>();
        inventory.hammerButton = sam.phone.Add<Button>();
        const SceneObject& equip = *(inventory.selectButton = sam.phone.scene.Create("Equip"));
        for (const Site* site : {&zoe, &sam}) {
            WorkerBot& robot = site->Robot(2);
            for (auto* hand : {&robot.shovelObject, &robot.chainSawObject}) {
                *hand = robot.object().CreateChild("Hand");
                (*hand)->SetActive(false);
            }
        }
        // Only sam's copy is given a type and a tool. In the Chisel row zoe's robot therefore
        // stays at None, which is what the check below expects when nothing is handed over.
        sam.Robot(2).workerType = c.robot;
        sam.Robot(2).currentTool = c.holding;
        inventory.SetCurrentWorkerBot(&sam.Robot(2));
        if (c.holding == None) {
            EXPECT_EQ(inventory.chainSawButton->interactable, c.robot == WorkerBotType::Trees);
            EXPECT_EQ(inventory.shovelButton->interactable, c.robot == WorkerBotType::Rocks);
            EXPECT_FALSE(inventory.hammerButton->interactable) << "none is held";
        }
        inventory.OnToolButtonClicked(c.pressed);
        party.RunFrames(3);

        // A tool was handed over just when the robot ends with another than it held. One of the
        // two stocked tools is then spent, leaving 1; otherwise both remain.
        const bool given = c.result != c.holding;
        EXPECT_EQ(sam.Robot(2).CurrentTool(), c.result);
        EXPECT_EQ(zoe.Robot(2).CurrentTool(), given ? c.result : None);
        EXPECT_EQ(inventory.shovelCount + inventory.chainSawCount, given ? 1 : 2);
        EXPECT_TRUE(sam.phone.Logged(c.logged) || !*c.logged);
        EXPECT_EQ(equip.IsActive(), !given && c.holding == None) << "a robot with a tool is offered no other";
        for (const Site* site : {&zoe, &sam}) {
            EXPECT_EQ(site->Robot(2).shovelObject->IsActiveSelf(), given && c.result == Shovel) << "in its hand";
            EXPECT_EQ(site->Robot(2).chainSawObject->IsActiveSelf(), given && c.result == ChainSaw) << "in its hand";
        }
    }
}

TEST(Deploying, SpendsOneHeldRobotForEachRobotSentUntilEverySlotWorks) {
    Party party;
    const Site sam(party), zoe(party);
    Phone& phone = sam.phone;
    auto& inventory = phone.Add<ToolInventory>();
    inventory.WorkerBotsText = phone.Add<Label>();
    phone.scene.Assemble([&] {
        sam.coordinator->RemoveObsFiller = phone.scene.Create("Filler").CreateChild("Bar").Add<Image>();
        sam.coordinator->ShowFillerPanel(false);
        sam.coordinator->WorkerBotDeployButton = phone.scene.Create("Deploy").Add<Button>().object();
        sam.coordinator->WorkerBotDeployButton->SetActive(false);
        sam.copy->object().tag = "newrock";
        sam.copy->object().transform.SetPosition({0, 0, 10});
        sam.copy->object().Add<BoxCollider>().size = {4, 4, 4};
        phone.scene.Create("Camera").Add<Camera>().object().tag = "MainCamera";
        phone.scene.Create("Gaze").Add<ARGazeInteractor>();
    });
    party.RunFrames(2);
    auto& deploy = *sam.coordinator->WorkerBotDeployButton->Get<Button>();
    EXPECT_TRUE(sam.coordinator->RemoveObsFiller->object().IsActive());
    EXPECT_FALSE(deploy.object().IsActive()) << "with no robot to send";

    inventory.WorkerBotCount = 6;
    // At -10 the obstacle is behind the camera and at 10 in front again, so the gaze loses it and
    // finds it anew, this time with robots in stock.
    for (const float z : {-10.0f, 10.0f}) {
        sam.copy->object().transform.SetPosition({0, 0, z});
        party.RunFrames(2);
    }
    ASSERT_TRUE(deploy.object().IsActive());

    // Five robots fill the obstacle. Press 5 leaves 1 in stock and switches the button off; press
    // 6 fires the event all the same and must change nothing, so std::min holds sent at 5.
    for (int press = 1; press <= 6; ++press) {
        SCOPED_TRACE(press);
        deploy.onClick.Fire();
        party.RunFrames(3);
        const int sent = std::min(press, 5);
        EXPECT_EQ(inventory.WorkerBotCount, 6 - sent);
        EXPECT_EQ(inventory.WorkerBotsText->text, std::to_string(6 - sent));
        EXPECT_EQ(sam.copy->WorkerBotsCount, sent);
        EXPECT_EQ(zoe.copy->WorkerBotsCount, sent);
        EXPECT_EQ(deploy.interactable, press < 5);
    }
}

TEST(TouchChoosing, AGestureObstacleIsClearedByItsGestureUntilItIsOutOfReach) {
    for (const bool walkedAway : {false, true}) {
        SCOPED_TRACE(walkedAway);
        Party party;
        const Site sam(party);
        Phone& phone = sam.phone;
        phone.scene.Assemble([&] {
            SceneObject& balloons = sam.copy->object();
            balloons.tag = "up";
            balloons.transform.SetPosition({0, 0, 10});
            balloons.Add<BoxCollider>().size = {4, 4, 4};
            balloons.Add<RigidBody>().isKinematic = true;
            sam.copy->currentFill = 1;
            SceneObject& eye = phone.scene.Create("Eye");
            eye.tag = "MainCamera";
            eye.Add<Camera>();
            eye.Add<ARLookAtObsticle>();
            eye.Add<SimpleGestureRecognizer>();
            auto& reach = eye.Add<SphereCollider>();
            reach.isTrigger = true;
            // The obstacle, 10 away, is within this reach of 20. Once the eye stands at x = 100 it
            // is about 100.5 away, outside even allowing for its size.
            reach.radius = 20;
            sam.coordinator->RemoveObsFiller = phone.scene.Create("Filler").CreateChild("Bar").Add<Image>();
        });
        const SceneObject& filler = *sam.coordinator->RemoveObsFiller->object().Parent();
        party.RunFrames(2);
        const Vec2 middle = phone.screen.Size() / 2;
        const Vec2 corner{20, 20};
        // The first end equals the start and makes a tap, the second makes an upward swipe. The
        // swipe is the right gesture, yet it must do nothing before the obstacle is chosen.
        for (const Vec2 end : {corner, corner + Vec2{0, 300}}) Swipe(corner, end);  // away from it
        party.RunFrames(3);
        ASSERT_TRUE(phone.Logged("Tap"));
        ASSERT_TRUE(sam.Shown()) << "a tap clears only an obstacle that the child has chosen";
        EXPECT_FALSE(phone.Logged("try to remove obstacle"));
        // The finger rests on the obstacle and lifts without moving. This chooses it and shows the
        // filler, but does not clear it.
        Drag(middle, middle, 1);
        Lift(middle);
        ASSERT_TRUE(phone.Logged("try to remove obstacle 1"));
        EXPECT_TRUE(filler.IsActive());

        if (walkedAway) phone.scene.FindByName("Eye")->transform.SetPosition({100, 0, 0});
        party.RunFrames(3);
        EXPECT_EQ(filler.IsActive(), !walkedAway) << "its progress goes with it out of reach";
        for (const Vec2 end : {middle, middle + Vec2{0, 300}}) Swipe(middle, end);  // a tap, then the gesture
        party.RunFrames(3);
        // The swipe is recognized in both runs; reach decides only whether the obstacle reacts to
        // it.
        EXPECT_TRUE(phone.Logged("Swipe Up"));
        EXPECT_EQ(sam.Shown(), walkedAway);
    }
}

TEST(Pickups, AFourthOfAKindIsRefusedInRedAndExplainedOnce) {
    Phone phone;
    auto& inventory = phone.Add<ToolInventory>();
    auto& limiter = phone.Add<PickupLimiter>();
    SceneObject& hint = phone.scene.Create("Hint");
    phone.Add<Robert>().MaxTools = hint;
    phone.RunFrames();
    SceneObject& pickup = phone.scene.Create("Pickup");
    SceneObject& model = pickup.CreateChild("Model").Add<MeshRenderer>().object();

    for (const char* tag : {"pickaxe", "axe"}) {
        pickup.tag = tag;
        // Hidden again by hand, so that for the axe it would show if the refusal were explained a
        // second time.
        hint.SetActive(false);
        for (int held = 0; held < 4; ++held) {
            // A successful pickup switches the object off, so it is switched on again for each
            // try. Tries with 0, 1 and 2 held succeed; with 3 held it is refused and stays
            // visible.
            pickup.SetActive(true);
            EXPECT_EQ(limiter.TryPickup(&pickup), held < 3);
            EXPECT_EQ(pickup.IsActive(), held == 3);
        }
        EXPECT_EQ(model.GetLayer(), LayerNamed("OutlineRed"));
        EXPECT_EQ(hint.IsActive(), pickup.tag == "pickaxe");
    }
    EXPECT_EQ(inventory.pickAxeCount, 3);
    EXPECT_EQ(inventory.axeCount, 3);
    EXPECT_TRUE(phone.Logged("[PickupLimiter] Pickaxe limit reached (3)."));

    // Another kind is still accepted while the first two are full, even on an object with no
    // renderer to outline.
    SceneObject& bare = phone.scene.Create("Bare");
    bare.tag = "eggpickup";
    EXPECT_TRUE(limiter.TryPickup(&bare));
}

TEST(Outlines, MoveHiddenRenderersTooAndNameALayerThatIsNot) {
    Phone phone;
    SceneObject& root = phone.scene.Create("Robot");
    SceneObject& arm = root.CreateChild("Arm").Add<MeshRenderer>().object();
    // A search for active renderers alone would pass over this arm, so its change of layer shows
    // that hidden ones are included.
    arm.SetActive(false);

    OutlineUtil::SetLayerOnAllRenderers(&root, "Outline", true);
    EXPECT_EQ(arm.GetLayer(), LayerNamed("Outline"));
    OutlineUtil::SetLayerOnAllRenderers(&root, "Glow", true);
    ARGazeInteractor::SetLayerOnAllMeshRenderers(&root, "Glow");
    EXPECT_EQ(arm.GetLayer(), LayerNamed("Outline"));
    // The shorter text is also found inside OutlineUtil's message, so its count of 2 is that
    // message plus the one from ARGazeInteractor.
    EXPECT_EQ(phone.CountLogged("[OutlineUtil] Layer 'Glow' not found!"), 1);
    EXPECT_EQ(phone.CountLogged("Layer 'Glow' not found!"), 2);
}

TEST(Pickups, OneTakenByTwoAtOnceIsBackEverywhereThreeSecondsLater) {
    Party party;
    const auto join = [&party] {
        Phone& phone = party.Join({{race::PROP_PLAYER_TYPE, 2}});
        auto& point = phone.Add<PickUpEgg>([](PickUpEgg& egg) {
            egg.object().Add<NetworkView>("Egg");
            egg.EggFx = egg.object().CreateChild("Egg");
            egg.PickupEff = egg.object().CreateChild("Sparkle");
            // Switching the egg off is what counts as taking it: the relay on that object then
            // calls the point, and the news goes on to the other phones.
            egg.EggFx->Add<race::OnDisableEvent>().OnDisable_Evnet.Add(egg, &PickUpEgg::NotifyWorkerDisabled);
        });
        party.RunFrames(3);
        return std::pair(&phone, point.EggFx);
    };
    const std::array takers{join(), join()};
    const auto [watcher, egg] = join();
    // The watcher hears late, yet the egg must be back between 2.9 and 3.1 seconds after it was
    // taken. Three seconds counted from a message 0.4 late would end at 3.4, so the wait has to
    // run from the time of taking.
    Party::SetQuality(*watcher, {.delaySeconds = 0.4});
    for (const auto& [phone, own] : takers) {
        phone->MakeCurrent();
        // No frame runs between the two takings, so neither phone has heard of the other's, and
        // one egg is reported taken twice.
        own->SetActive(false);
    }
    const SceneObject& sparkle = *egg->Parent()->FindChild("Sparkle");
    party.RunFor(2.9f);
    EXPECT_FALSE(egg->IsActive());
    EXPECT_TRUE(sparkle.IsActive()) << "where the egg was taken";
    party.RunFor(0.2f);
    EXPECT_TRUE(egg->IsActive());
    EXPECT_FALSE(sparkle.IsActive());
    EXPECT_TRUE(takers[1].second->IsActive());
    // One who joins after the egg is back must find it there, whatever was sent before.
    EXPECT_TRUE(join().second->IsActive());

    // A member that says the egg was taken in a thousand years keeps it away for the usual three seconds.
    takers[0].first->MakeCurrent();
    takers[0].second->Parent()->Get<NetworkView>()->Call(race::WorkerPickupDisabled{Room().Time() + 1e9});
    party.RunFor(1);
    EXPECT_FALSE(egg->IsActive());
    party.RunFor(2.5f);
    EXPECT_TRUE(egg->IsActive());

    // A tool's place twinkles while the tool is away, as an egg's does.
    auto& hammer = party.Join({{race::PROP_PLAYER_TYPE, 2}}).Add<PickUpTools>([](PickUpTools& point) {
        point.object().Add<NetworkView>("Hammer");
        point.Tool = point.object().CreateChild("Hammer");
        point.PickupEff = point.object().CreateChild("Sparkle");
        point.PickupEff->SetActive(false);
        point.Tool->Add<race::OnDisableEvent>().OnDisable_Evnet.Add(point, &PickUpTools::NotifyToolDisabled);
    });
    party.RunFrames(3);
    hammer.Tool->SetActive(false);
    party.RunFor(1);
    EXPECT_TRUE(hammer.PickupEff->IsActive());
    party.RunFor(2.5f);
    EXPECT_TRUE(hammer.Tool->IsActive());
    EXPECT_FALSE(hammer.PickupEff->IsActive());
}

TEST(Gestures, StrokesAreToldApart) {
    const auto arc = [](float radius, float turns, float flattened = 1) {
        std::vector<Vec2> points;
        // Thirty steps of turns * pi / 15 add up to that many full circles: 1 closes the loop,
        // -0.7 stops after 252 degrees the other way round. Flattening squeezes only the height,
        // so 0.05 on a radius of 200 gives a loop 400 wide and 20 high.
        for (int i = 0; i <= 30; ++i) {
            points.push_back(Vec2{std::cos(i * turns * kPi / 15), flattened * std::sin(i * turns * kPi / 15)} * radius);
        }
        return points;
    };
    // Several rows stand on either side of a limit: 0.2 seconds is a tap, 0.3 is not; 300 down in
    // 0.5 is a swipe, in 0.7 it is not. The 200 by 200 stroke is about 283 long, which suffices
    // where 200 straight down does not, and its tie between the axes goes to up.
    const struct {
        std::vector<Vec2> points;
        float seconds;
        Gesture gesture;
        CircleMode mode = CircleMode::Loose;
    } cases[] = {
        {{{0, 0}, {10, 0}}, 0.2f, Gesture::Tap},
        {{{0, 0}, {10, 0}}, 0.3f, Gesture::None},
        {{{0, 0}, {60, 0}, {0, 0}}, 0.2f, Gesture::None},
        {{{0, 0}, {-300, 100}}, 0.5f, Gesture::SwipeLeft},
        {{{0, 0}, {300, 100}}, 0.5f, Gesture::SwipeRight},
        {{{0, 0}, {200, 200}}, 0.5f, Gesture::SwipeUp},
        {{{0, 0}, {0, -300}}, 0.5f, Gesture::SwipeDown},
        {{{0, 0}, {0, -200}}, 0.5f, Gesture::None},
        {{{0, 0}, {0, -300}}, 0.7f, Gesture::None},
        {arc(200, 1), 1, Gesture::Circle, CircleMode::Strict},
        {arc(200, -0.7f), 1, Gesture::None, CircleMode::Strict},
        {arc(200, -0.7f), 1, Gesture::Circle, CircleMode::Both},
        {arc(80, 1), 1, Gesture::None},
        {arc(200, 1, 0.05f), 1, Gesture::None},  // a loop as flat as a line is no circle
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Recognize(c.points, c.seconds, 2577, {.circleMode = c.mode}), c.gesture) << "case " << &c - cases;
    }
}

}  // namespace
}  // namespace tk::test
