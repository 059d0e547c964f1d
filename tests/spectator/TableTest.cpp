/*
 * Plays the shipped race with a racer and spectators on simulated devices, and checks what the
 * table shows and which messages it obeys. A Playtest holds the devices: Select makes one current,
 * Run plays a script of looks, presses and waits on it, and RunFor, RunUntil or Step let time
 * pass. The fixture brings a racer and two spectators to the start, and its helpers then park the
 * kart at an obstacle and compare the screens. Helpers change the selected device, so a test
 * selects again before it touches a scene directly.
 */
#include "platform/ar/SimulatedRoom.h"
#include "platform/ar/TrackingOrigin.h"
#include "platform/device/Files.h"
#include "platform/ui/Control.h"
#include "playtest/PrintPhotos.h"
#include "playtest/Races.h"
#include "race/protocol/RemoteCalls.h"
#include "scenes/race/Circuit.h"
#include "spectator/alerts/ObstacleZones.h"
#include "spectator/obstacles/RemoveObsticlesAR.h"
#include "spectator/obstacles/Walls.h"
#include "spectator/obstacles/WorkerBot.h"
#include "spectator/view/Spectator.h"
#include "spectator/view/SpectatorKartTracker.h"
#include "support/Phone.h"

namespace tk::test {
namespace {

using namespace playtest;
namespace circuit = scenes::circuit;

// Leaves a picture in the shots folder beside the program's own folder, for a person to look at.
void Keep(const Texture& shot, const std::string& name) {
    WriteFileAtomically(ProgramFolder() / "../shots" / name, shot.EncodePng());
}

/// The shipped race scene with a racer and two spectators, from GO.
class RaceOnTheTable : public testing::Test {
protected:
    RaceOnTheTable() {
        EnterRoom(test, "racer", "Host");
        EnterRoom(test, "sam", "Spectator", "50 20 10");
        EnterRoom(test, "zoe", "Spectator");
        OpenRace(test, {"racer", "sam", "zoe"});
        // Both have to be seated before the countdown that the script below waits for can begin.
        for (const char* name : {"sam", "zoe"}) {
            test.Select(name);
            SitAtTable(test);
        }
        // Once every spectator has found the picture, the table counts down the half minute to the start, and shows
        // what is collected in it.
        test.Run("on sam\nuntil text \"Race in\" 1\nshown Collecting");
        // Looks at Sam's screen, which the script has just selected.
        ExpectTheToolsInARowInTheirTray();
        test.Select("racer");
        AwaitGo(test, 45);
    }

    /// Aims the ring at a robot's feet, middle and head in turn, and then beside it: wherever the child aims at it, and
    /// only there, it lights up.
    void ExpectLitWhereverAimedAt(const std::string& robot) {
        // The room is what gets moved: the spectator's view is carried to a point given in the
        // room's own coordinates.
        auto& room = *test.device().scene.Find<SimulatedRoom>();
        SceneObject& figure = *test.device().scene.FindByName(robot)->FindChild("Figure");
        // The first three points lie at 20, 50 and 80 percent of the figure's height. The last is
        // two units to the side at half height, where a ring that lights too generously would be
        // caught.
        const struct {
            Vec3 place;  ///< on a figure one unit tall
            bool lit;
        } aims[] = {{kUp * 0.2f, true}, {kUp * 0.5f, true}, {kUp * 0.8f, true}, {{2, 0.5f, 0}, false}};
        for (const auto& aim : aims) {
            // Goes from the figure's space to the world and from there into the room's, so the aim
            // holds however the robot is placed, turned or scaled.
            room.CarryToSee(room.transform().ToLocal(figure.transform.ToWorld(aim.place)), 0.33f);
            test.RunFor(0.1);
            // The highlight is a change of layer, so the layer of the figure's renderer tells
            // whether it is lit.
            const bool lit = figure.GetInChildren<MeshRenderer>()->object().GetLayer() == LayerNamed("Outline");
            EXPECT_EQ(lit, aim.lit) << robot << " aimed at " << aim.place.x << ", " << aim.place.y;
        }
    }

    /// Each kind of tool that can be collected, left to right, with its count beside it.
    void ExpectTheToolsInARowInTheirTray() {
        SceneObject& tray = *test.device().scene.FindByName("CollectedTools");
        // Corners 0 and 2 lie diagonally opposite each other, so their x values are the left and
        // right ends.
        const auto span = [](SceneObject& object) {
            const auto corners = RectTransform::Of(object).WorldCorners();
            return std::pair{corners[0].x, corners[2].x};
        };
        // Lies left of the screen, so the first picture has nothing to overlap.
        float lastPicture = -1;
        for (SceneObject* part : tray.Children()) {
            const auto [left, right] = span(*part);
            EXPECT_GE(left, span(tray).first) << part->name << " sticks out of the tray's left end";
            EXPECT_LE(right, span(tray).second) << part->name << " sticks out of the tray's right end";
            // Only pictures are compared with one another; the counts between them are held just
            // to the ends of the tray.
            if (part->name == "Picture") {
                EXPECT_GT(left, lastPicture) << "a tool's picture overlaps the one before it";
                lastPicture = right;
            }
        }
        // Two parts for each tool, its picture and its count. Without this, a tray with a tool
        // missing would pass.
        EXPECT_EQ(tray.Children().size(), 2 * std::size(spectator::kAllTools));
    }

    /// Parks the kart in an obstacle's zone.
    void StopBefore(int obstacle) {
        test.Select("racer");
        // Switched off first, or the kart would drive on from the place where it is put.
        Kart().SetEnabled(false);
        PlaceKart(circuit::kObstacles[obstacle].distance - 25);
        // Gives the arrival time to reach the tables. The racer stays the selected device
        // afterwards.
        test.RunFor(1);
    }
    // Leaves the asked device selected, so callers that go on with another one must select it
    // again.
    bool Shows(const std::string& device, const std::string& object) {
        return test.Select(device).device->scene.FindByName(object) != nullptr;
    }
    // The racer's own copy of an obstacle has the same name with "Track" in front.
    void ExpectEverywhere(const std::string& obstacle, bool shown) {
        EXPECT_EQ(Shows("racer", "Track" + obstacle), shown) << obstacle;
        EXPECT_EQ(Shows("sam", obstacle), shown) << obstacle;
        EXPECT_EQ(Shows("zoe", obstacle), shown) << obstacle;
    }

    Playtest test{{}};
};

TEST_F(RaceOnTheTable, WhatTheSpectatorsClearStaysGoneAlsoForALateJoinerUntilTheRacerRestarts) {
    StopBefore(0);
    ExpectEverywhere("Rocks", true);
    // Sam takes a robot and a shovel and sends the robot to the rocks. No gift panel may be open,
    // as nobody has offered anything.
    test.Run(R"(on sam
                hidden GiftOffer
                hidden GiftSent
                hidden GiftReceived
                look Egg1
                look ShovelPickup
                look Rocks
                press Deploy)");
    ExpectLitWhereverAimedAt("RocksRobot1");
    // The aiming check ended beside the robot, so the script has to look at it again before
    // equipping it. Sam clears two blocks of the wall and Zoe the third, and both of their robots
    // work on the same rocks.
    test.Run(R"(look RocksRobot1
                until text "A robot with a tool works faster!" 1
                press Equip
                press Shovel
                look Block1
                press Deploy
                look Block2
                press Deploy
                on zoe
                wait 0.5
                look Egg2
                look Egg3
                look HammerPickup
                look Rocks
                press Deploy
                press Deploy
                look RocksRobot2
                press Equip
                press Hammer
                look Block3
                press Deploy
                until text "The road is clear" 20
                wait 5)");
    // Five seconds after the message, so an obstacle that came back with a late update would be
    // noticed.
    ExpectEverywhere("Rocks", false);

    // Joins when the work is done, and so has to learn of it from the room and not from the calls
    // made earlier.
    EnterRoom(test, "late", "Spectator");
    SitAtTable(test);
    test.RunFor(1);
    EXPECT_FALSE(Shows("late", "Rocks"));
    EXPECT_FALSE(Shows("late", "BlockWall"));

    test.Run("on racer\npress Restart\nwait 1");
    AwaitGo(test, 70);
    // The restart sends the kart back, so it must be parked again before the rocks can show.
    StopBefore(0);
    ExpectEverywhere("Rocks", true);
    EXPECT_TRUE(Shows("late", "Rocks"));
    // The robots of the last race must not come back together with the rocks.
    EXPECT_FALSE(Shows("late", "RocksRobot1"));

    // A spectator who restarts has seen the guide.
    test.Run("on zoe\npress Restart\nuntil text \"Find the picture\" 3\nlook MapPrint\nwait 1");
    EXPECT_FALSE(Shows("zoe", "Guide"));
    // She has come back in the middle of the race, so she has to be told of an obstacle that is
    // already standing.
    EXPECT_TRUE(Shows("zoe", "Rocks"));
}

// The racer's device goes on saying that its kart is at the obstacle until it hears that the obstacle is gone, and on
// a slow or lossy link that news, and the last of its own, take seconds.
TEST_F(RaceOnTheTable, AClearedObstacleStaysGoneHoweverSlowTheRacersLinkIs) {
    // The racer's link gets worse in different ways, and each case uses an obstacle of its own,
    // since a cleared one stays gone.
    const struct {
        const char* network;
        int index;
        std::string name;
    } cases[] = {{"1000 0 0", 0, "Rocks"}, {"100 50 20", 1, "Trees"}, {"2500 0 0", 2, "Zebras"}};
    for (const auto& c : cases) {
        test.Run(fmt::format("on racer\nnetwork {}", c.network));
        StopBefore(c.index);
        // Three seconds with the one in StopBefore, as the arrival has to cross the slow link
        // before the tables show anything.
        test.RunFor(2);
        ExpectEverywhere(c.name, true);
        for (const char* name : {"sam", "zoe"}) {
            test.Select(name);
            spectator::ARObsticles& copy = *spectator::RemoveObsticlesAR::Instance->ObstacleAt(c.index);
            // Both tables get a robot at work and an obstacle that is nearly cleared, so it goes
            // in the usual way but without a long wait.
            copy.WorkerBots[0]->SetActive(true);
            spectator::RemoveObsticlesAR::Instance->DeployWorkerBotNetwork(c.index, 0);
            copy.currentFill = 0.96f;
        }
        ASSERT_TRUE(test.RunUntil([&] { return !Shows("sam", c.name) && !Shows("zoe", c.name); }, 10)) << c.network;
        std::map<std::string, std::pair<float, int>> left;  // fill and robots
        for (const char* name : {"sam", "zoe"}) {
            test.Select(name);
            const spectator::ARObsticles& copy = *spectator::RemoveObsticlesAR::Instance->ObstacleAt(c.index);
            left[name] = {copy.currentFill, copy.WorkerBotsCount};
        }
        // Stays true once the track has been seen clear. From then on the obstacle may not return,
        // while before that it may still stand there waiting for the news.
        bool trackCleared = false;
        for (int frame = 0; frame < 8 * 60; ++frame, test.Step()) {
            // Looked at in each frame, because an obstacle that flashed up for a moment would slip
            // through a check at the end.
            ASSERT_FALSE(Shows("sam", c.name) || Shows("zoe", c.name)) << c.network << ", frame " << frame;
            trackCleared = trackCleared || !Shows("racer", "Track" + c.name);
            ASSERT_FALSE(trackCleared && Shows("racer", "Track" + c.name)) << c.network << ", frame " << frame;
        }
        EXPECT_TRUE(trackCleared) << c.network;
        for (const char* name : {"sam", "zoe"}) {
            test.Select(name);
            const spectator::ARObsticles& copy = *spectator::RemoveObsticlesAR::Instance->ObstacleAt(c.index);
            // Late messages from the racer must not have touched the hidden copy either: its fill
            // and robots are as they were when it vanished.
            EXPECT_EQ(std::pair(copy.currentFill, copy.WorkerBotsCount), left[name]) << c.network << name;
        }
    }
}

TEST_F(RaceOnTheTable, GesturesAndHuntsClearTheOtherObstacles) {
    // Down and up at the same point, the middle of a screen of 1280 by 720.
    constexpr char kTap[] = "touch down 640 360\ntouch up 640 360\nwait 1";
    // The kart moves on from one to the next, yet all four obstacles must stay on the table to be
    // worked on together.
    for (const int obstacle : {4, 5, 6, 7}) StopBefore(obstacle);
    test.Run("on zoe\nlook Balloons");
    test.Run(kTap);
    // A tap is the wrong gesture for the balloons: it brings the hint and leaves them standing.
    test.Run("until text \"Swipe up\" 0");
    ExpectEverywhere("Balloons", true);
    // Moves up by 200 pixels, from 360 to 560, since y grows upwards here.
    test.Run("touch down 640 360\ntouch move 640 450\ntouch up 640 560\nwait 1");
    ExpectEverywhere("Balloons", false);

    test.Run("on sam\nlook Bubbles");
    test.Run(kTap);
    ExpectEverywhere("Bubbles", false);

    // Each spectator hunts for something else at the same time. The final wait lets both obstacles
    // finish clearing before they are checked.
    test.Run(R"(on sam
                look Sand
                press FindTruck
                look Truck
                press DriveTruck
                on zoe
                look Jelly
                press FindEgglet
                look Egglet
                press CollectEgglet
                hidden CollectEggletCard
                look Jelly
                wait 9)");
    ExpectEverywhere("Sand", false);
    ExpectEverywhere("Jelly", false);
}

TEST_F(RaceOnTheTable, TheKartStandsOnItsPlaceOfThePrintAndCheeringReachesTheRacer) {
    StopBefore(1);
    // Must be read before the script selects Sam, while the racer's scene is still the current
    // one.
    const Vec3 kart = Kart().transform().Position();
    test.Run("on sam\npress Cheer\npress Cheer\npress Cheer\nwait 0.5");
    const auto& karts = test.device().scene.Find<spectator::SpectatorKartTracker>()->trackedKarts;
    ASSERT_EQ(karts.size(), 1u);  // Zoe streams none
    const Transform& follower = karts.begin()->second->transform();
    const Transform& print = test.device().scene.FindByName("MapPrint")->transform;
    // The print is the whole land scaled down, so the ratio of the two widths turns a place on the
    // track into one on paper.
    const Vec3 onPaper = kart * (kPrintWidth / circuit::kLandSize.x);
    EXPECT_THAT(print.ToLocal(follower.Position()), IsNear(onPaper, 0.002f));

    // The middle of the land's edge that is nearest the spectator, and where the screen shows it.
    const Vec3 eye = Camera::Main()->transform().Position();
    // Begins with the edge across z, on the side where the eye is.
    Vec3 nearEdge{0, 0, std::copysign(circuit::kLandSize.y / 2, eye.z)};
    // Distances are measured in lengths of the land, so that a long, narrow land does not favour
    // one pair of edges.
    if (std::abs(eye.x) / circuit::kLandSize.x > std::abs(eye.z) / circuit::kLandSize.y) {
        nearEdge = {std::copysign(circuit::kLandSize.x / 2, eye.x), 0, 0};
    }
    // Functions and not values, because the same point has to be projected anew after each button.
    const auto shownAt = [&] { return Camera::Main()->WorldToScreen(nearEdge).x; };
    const auto shownHeight = [&] { return Camera::Main()->WorldToScreen(nearEdge).y; };
    const float home = shownAt(), homeHeight = shownHeight();

    test.Run("press View\npress TurnLeft");
    EXPECT_LT(shownAt(), home - 50) << "the near edge goes left";
    // One press turns the track by 20 degrees about the middle of the print, and the kart has to
    // turn with it.
    EXPECT_THAT(print.ToLocal(follower.Position()), IsNear(Quat::Euler(0, 20, 0) * onPaper, 0.002f));
    // Left and then right must end where it began, within half a pixel; the next press then goes
    // beyond that to the other side.
    test.Run("press TurnRight");
    EXPECT_NEAR(shownAt(), home, 0.5f);
    test.Run("press TurnRight");
    EXPECT_GT(shownAt(), home + 50) << "the near edge goes right";
    test.Run("press ResetView");
    EXPECT_NEAR(shownAt(), home, 0.5f);
    EXPECT_THAT(print.ToLocal(follower.Position()), IsNear(onPaper, 0.002f));
    test.Run("press MoveUp");
    EXPECT_GT(shownHeight(), homeHeight + 10) << "the track rises";
    // Zooming out is expected to bring the raised edge back to its first height.
    test.Run("press ZoomOut");
    EXPECT_NEAR(shownHeight(), homeHeight, 0.5f);
    test.Run("press MoveDown\npress ResetView");
    EXPECT_NEAR(shownHeight(), homeHeight, 0.5f);

    test.Select("racer");
    // Checked on the racer's device, where three cheers from Sam have to have arrived. The bar
    // then has to run empty by itself.
    EXPECT_NEAR(race::GameManager::instance->CheerBar->FillAmount(), 0.25f, 0.05f);
    test.RunFor(3.5);
    EXPECT_EQ(race::GameManager::instance->CheerBar->FillAmount(), 0);
}

// Zoe's phone makes itself the racer: it takes his type and his name, and sends his kart's pose and his arrival at an
// obstacle still far ahead of him. Sam's table goes on showing the racer as he is.
TEST_F(RaceOnTheTable, ASpectatorThatCallsItselfTheRacerMovesNoKartAndShowsNoObstacle) {
    StopBefore(1);
    const Vec3 kart = Kart().transform().Position();
    // Read while the racer is selected, so that Zoe can copy the name exactly.
    const std::string name = Room().LocalPlayer().Property(race::PROP_PLAYER_NAME).ToText();
    test.Select("zoe");
    Room().SetLocalProperties({{race::PROP_PLAYER_TYPE, 0}, {race::PROP_PLAYER_NAME, name}});
    for (int frame = 0; frame < 120; ++frame, test.Step()) {
        // Selected again in each frame, so that both events go out from Zoe's phone.
        test.Select("zoe");
        Room().Raise(race::KartPose{name, {}, {}});
        // Index 2 is the zebras, the next obstacle after the trees where the kart really stands.
        Room().Raise(race::ObstacleReached{2});
    }
    EXPECT_TRUE(Shows("sam", "Trees"));
    EXPECT_FALSE(Shows("sam", "Zebras"));
    const auto& karts = test.Select("sam").device->scene.Find<spectator::SpectatorKartTracker>()->trackedKarts;
    // Zoe must neither add a second kart nor replace the racer's, and his must still stand where
    // he parked it.
    ASSERT_EQ(karts.size(), 1u);
    EXPECT_EQ(karts.begin()->second->RacerName(), name);
    const Transform& print = test.device().scene.FindByName("MapPrint")->transform;
    const Vec3 onPaper = kart * (kPrintWidth / circuit::kLandSize.x);
    EXPECT_THAT(print.ToLocal(karts.begin()->second->transform().Position()), IsNear(onPaper, 0.002f));
}

// Each of the table's calls, sent first by the racer's phone and then by Zoe's, through the views of Sam's table. Sam's
// table does only what Zoe says: the table is the spectators' to work on.
TEST_F(RaceOnTheTable, TheTableTakesItsWorkOnlyFromSpectators) {
    StopBefore(0);
    // Returns a view with the id that this name gives, so that a call sent through it arrives at
    // the view of the same name on Sam's table. A device that has no such view, as the racer's may
    // not, gets one of its own to speak through.
    const auto viewOn = [this](const std::string& device, const std::string& name) -> NetworkView& {
        test.Select(device);
        const ViewId id = NetworkView(name).Id();
        for (NetworkView* view : test.device().scene.FindAll<NetworkView>(Inactive::Include)) {
            if (view->Id() == id) return *view;
        }
        return test.device().scene.Create("Speaker").Add<NetworkView>(name);
    };
    // Selects Sam and hands his rocks and wall to a question about them. The wall is looked for
    // among inactive objects too, since clearing it switches it off.
    const auto onSam = [this](const auto& see) {
        test.Select("sam");
        return see(
            *test.device().scene.Find<spectator::RemoveObsticlesAR>()->ObsticlesAR[0]->Get<spectator::ARObsticles>(),
            *test.device().scene.Find<spectator::ARMainObstacleBlocks>(Inactive::Include));
    };
    using Copy = spectator::ARObsticles;
    using Wall = spectator::ARMainObstacleBlocks;
    // The three calls that use this each take another slot, because a slot that is already on
    // would prove nothing.
    const auto slotOn = [](int slot) {
        return [slot](Copy& rocks, Wall&) { return rocks.WorkerBots[slot]->IsActive(); };
    };
    const auto pickupShown = [this](const char* name) {
        return [this, name](Copy&, Wall&) { return test.device().scene.FindByName(name) != nullptr; };
    };
    // The order counts: "egg back" and "tool back" can be tested only because the line before each
    // has taken the thing away.
    const struct {
        const char* call;
        std::function<void(const std::string& device)> send;
        std::function<bool(Copy&, Wall&)> done;  ///< on Sam's table
    } calls[] = {
        {"fill",
         [&](auto& d) {
             viewOn(d, "Obstacles").Call(race::ObstacleFill{0, 0.3f});
         },
         [](Copy& rocks, Wall&) { return rocks.currentFill > 0.25f; }},
        {"deploy",
         [&](auto& d) {
             viewOn(d, "Obstacles").Call(race::WorkerDeployed{0, 0, Room().Time(), 20});
         },
         slotOn(0)},
        {"tool",
         [&](auto& d) {
             viewOn(d, "Obstacles").Call(race::WorkerToolSet{0, 1, 2});
         },
         slotOn(1)},
        {"tool and time",
         [&](auto& d) {
             viewOn(d, "Obstacles").Call(race::WorkerToolExtended{0, 2, 2, Room().Time(), 5});
         },
         slotOn(2)},
        {"block robot",
         [&](auto& d) {
             viewOn(d, "BlockWall").Call(race::SubBotActivated{0, 1, 0, true});
         },
         [](Copy&, Wall& wall) { return wall.SubObstacles[1]->WorkerBotsCount > 0; }},
        {"blocks cleared",
         [&](auto& d) {
             // The wall goes only when its last block is cleared, so all three are sent.
             for (int block = 0; block < 3; ++block) viewOn(d, "BlockWall").Call(race::SubCleared{0, block});
         },
         [](Copy&, Wall& wall) { return !wall.object().IsActive(); }},
        {"egg taken", [&](auto& d) { viewOn(d, "Egg1").Call(race::WorkerPickupDisabled{Room().Time()}); },
         [&](Copy& c, Wall& w) { return !pickupShown("Egg1")(c, w); }},
        {"egg back", [&](auto& d) { viewOn(d, "Egg1").Call(race::WorkerPickupEnabled{}); }, pickupShown("Egg1")},
        {"tool taken", [&](auto& d) { viewOn(d, "ShovelPickup").Call(race::ToolPickupDisabled{Room().Time()}); },
         [&](Copy& c, Wall& w) { return !pickupShown("ShovelPickup")(c, w); }},
        {"tool back", [&](auto& d) { viewOn(d, "ShovelPickup").Call(race::ToolPickupEnabled{}); },
         pickupShown("ShovelPickup")},
        {"cheer",
         [&](auto& d) {
             test.Select(d);
             test.device().scene.Find<spectator::Spectator>()->PV->Call(race::CheerBarUpdate{"", 0.8f});
         },
         [](Copy&, Wall&) { return race::GameManager::instance->CheerBar->FillAmount() > 0.5f; }},
    };
    for (const auto& [call, send, done] : calls) {
        // Has to be false at first; otherwise the refusal below could not be told from an effect
        // that was there before.
        ASSERT_FALSE(onSam(done)) << call;
        // The racer's turn comes first: after Zoe's call the effect would be there already and
        // hide a wrong one from him.
        send("racer");
        test.RunFor(0.5);
        EXPECT_FALSE(onSam(done)) << call << " from the racer";
        send("zoe");
        test.RunFor(0.5);
        EXPECT_TRUE(onSam(done)) << call << " from a spectator";
    }
}

TEST_F(RaceOnTheTable, ARefusedPickupIsRimmedInRedUntilTheGazeLeaves) {
    // Counts almost pure red, with full red and little green or blue, so that reddish parts of the
    // scene are left out.
    const auto redPixels = [this] {
        const Texture shot = test.Screenshot();
        return std::ranges::count_if(shot.Pixels(), [](Color32 p) { return p.r == 255 && p.g < 30 && p.b < 30; });
    };
    // The script ends on the egg, as the rim is to be seen while the gaze still rests there.
    test.Run("on zoe\nlook Egg1\nlook Egg2\nlook Egg3\nlook MapPrint\nwait 3.5\nlook Egg1");
    EXPECT_GT(redPixels(), 500);
    test.Run("look MapPrint");
    // Exactly none, which also shows that the red counted before belonged to the rim and not to
    // the scene.
    EXPECT_EQ(redPixels(), 0);
}

TEST(WaitingSpectators, AreToldOneWaitAtATime) {
    Playtest test({});
    EnterRoom(test, "racer", "Host");
    EnterRoom(test, "sam", "Spectator");
    EnterRoom(test, "zoe", "Spectator");
    OpenRace(test, {"racer", "sam", "zoe"});
    const auto shows = [&](const char* card) { return test.Select("sam").device->scene.FindByName(card) != nullptr; };

    // Sam has found the picture and Zoe has not, so he is told of that wait alone.
    test.Select("sam");
    SitAtTable(test);
    test.RunFor(1);
    EXPECT_TRUE(shows("MapWait"));
    EXPECT_FALSE(shows("GuideWait"));

    // Now the picture is found on both phones and Zoe's guide is what is left to wait for, so one
    // card takes the other's place.
    test.Run("on zoe\nuntil text \"Find the picture\" 10\nlook MapPrint\nwait 1");
    EXPECT_FALSE(shows("MapWait"));
    EXPECT_TRUE(shows("GuideWait"));

    // Each step's card lies whole on the screen, and its button on the card, in the room its words leave it.
    for (const char* button : {"Next", "Next", "Next", "Done"}) {
        // Asking shows() has selected Sam, so Zoe must be chosen again before her buttons are
        // looked up.
        test.Select("zoe");
        SceneObject* pressed = nullptr;
        for (Button* each : test.device().scene.FindAll<Button>()) {
            if (each->object().name == button) pressed = &each->object();
        }
        ASSERT_TRUE(pressed) << button;
        // The card is taken to be the direct parent of the button.
        const auto card = RectTransform::Of(*pressed->Parent()).WorldCorners();
        const Vec2 screen = test.device().screen.Size();
        for (const Vec3& corner : card) {
            // The extra pixel lets a corner lie exactly on the far edges.
            EXPECT_TRUE(Rect(0, 0, screen.x + 1, screen.y + 1).Contains({corner.x, corner.y}))
                << "the card of " << button << " is cut by the edge of the screen";
        }
        for (const Vec3& corner : RectTransform::Of(*pressed).WorldCorners()) {
            EXPECT_TRUE(
                Rect(card[0].x, card[0].y, card[2].x - card[0].x, card[2].y - card[0].y).Contains({corner.x, corner.y}))
                << button << " lies off its card";
        }
        // The short wait lets the next step's card appear before its button is looked for.
        test.Run(fmt::format("press {}\nwait 0.1", button));
    }
    test.RunFor(1);
    EXPECT_FALSE(shows("GuideWait"));
}

TEST(RacersAlone, GetRoundAnObstacleSlowlyWithoutSteering) {
    Playtest test({});
    EnterRoom(test, "host", "Host");
    EnterRoom(test, "guest", "Player");
    OpenRace(test, {"host", "guest"});
    AwaitGo(test);

    const float obstacle = circuit::kObstacles[1].distance;
    // Placed just short of the obstacle, with nobody steering in what follows.
    PlaceKart(obstacle - 20);
    test.Run("until log slow 8");
    // The kart has to get 30 units on from where it was put, past the obstacle, so slowing down
    // must not become standing still.
    EXPECT_TRUE(test.RunUntil([&] { return KartDistance() > obstacle + 10; }, 8));
}

TEST(RaceThroughACamera, TheTrackStandsOnTheTiltedPrint) {
    const TemporaryFolder frames;
    // Tilted, noisy and slightly bright, so the print has to be found under less than perfect
    // conditions.
    const Photo photo{.picture = PrintAhead(0.46f, 40, 14), .noise = 3, .light = 1.05f};
    // Written before the playtest is made, because that is given the folder as its camera.
    WriteFileAtomically(frames.path / "0.png", Photograph(*LoadTexture("ar/map.png"), photo).EncodePng());
    Playtest test({.camera = frames.path});
    EnterRoom(test, "racer", "Host");
    EnterRoom(test, "sam", "Spectator");
    OpenRace(test, {"racer", "sam"});
    test.Run("on sam\nuntil log \"Origin relocated\" 2\nwait 0.4");
    const Texture shot = test.Screenshot();
    // Saved ahead of the checks, so the picture is there to look at when one of them fails.
    Keep(shot, "spectator-camera.png");

    // Half the screen's width over the tangent of half the field of view gives the focal length in
    // pixels.
    const float focal = 640 / std::tan(kPhotoFieldOfView * kDegToRad / 2);
    for (const Vec2 side : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}}) {
        // Each corner is taken twice, on the land and at its place on paper, and both must meet on
        // the screen.
        const Vec2 land = Scale(side, circuit::kLandSize / 2), paper = land * (kPrintWidth / circuit::kLandSize.x);
        const Vec3 real = photo.picture * Vec3{paper.x, -paper.y, 0};
        const Vec3 drawn = Camera::Main()->WorldToScreen({land.x, 0, land.y});
        // A pinhole projection by hand: a point 0.1 to the side at a depth of 0.5 lands a fifth of
        // the focal length from the middle. Four pixels of error are allowed.
        EXPECT_THAT((Vec2{drawn.x, drawn.y}), IsNear(Vec2{640, 360} + Vec2{real.x, real.y} * (focal / real.z), 4));
    }
    // Past the land the room is the camera's own picture, untinted to the screen's corners.
    const auto photographed = ReadPng(frames.path / "0.png");
    // One point near the left edge and one close to each corner, where the track does not reach.
    for (const auto& [x, y] : {std::pair{20, 300}, {4, 4}, {1275, 4}, {4, 715}, {1275, 715}}) {
        const Color32 room = photographed->GetPixel(x, y), drawn = shot.GetPixel(x, y);
        // Red and blue are compared separately, so a warm or cold tint would show.
        EXPECT_NEAR(drawn.r, room.r, 4) << x << ' ' << y;
        EXPECT_NEAR(drawn.b, room.b, 4) << x << ' ' << y;
    }
}

}  // namespace
}  // namespace tk::test
