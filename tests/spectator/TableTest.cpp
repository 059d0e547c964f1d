#include "platform/ar/TrackingOrigin.h"
#include "platform/device/Files.h"
#include "playtest/PrintPhotos.h"
#include "playtest/Races.h"
#include "scenes/race/Circuit.h"
#include "spectator/alerts/ObstacleZones.h"
#include "spectator/obstacles/RemoveObsticlesAR.h"
#include "spectator/view/SpectatorKartTracker.h"
#include "support/Phone.h"

namespace tk::test {
namespace {

using namespace playtest;
namespace circuit = scenes::circuit;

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
        for (const char* name : {"sam", "zoe"}) {
            test.Select(name);
            SitAtTable(test);
        }
        test.Select("racer");
        AwaitGo(test, 45);
    }

    /// Parks the kart in an obstacle's zone.
    void StopBefore(int obstacle) {
        test.Select("racer");
        Kart().SetEnabled(false);
        PlaceKart(circuit::kObstacles[obstacle].distance - 25);
        test.RunFor(1);
    }
    bool Shows(const std::string& device, const std::string& object) {
        return test.Select(device).device->scene.FindByName(object) != nullptr;
    }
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
    test.Run(R"(on sam
                look Egg1
                look ShovelPickup
                look Rocks
                press Deploy
                look RocksRobot1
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
    ExpectEverywhere("Rocks", false);

    EnterRoom(test, "late", "Spectator");
    SitAtTable(test);
    test.RunFor(1);
    EXPECT_FALSE(Shows("late", "Rocks"));
    EXPECT_FALSE(Shows("late", "BlockWall"));

    test.Run("on racer\npress Restart\nwait 1");
    AwaitGo(test, 70);
    StopBefore(0);
    ExpectEverywhere("Rocks", true);
    EXPECT_TRUE(Shows("late", "Rocks"));
    EXPECT_FALSE(Shows("late", "RocksRobot1"));

    // A spectator who restarts has seen the guide.
    test.Run("on zoe\npress Restart\nuntil text \"Find the picture\" 3\nlook MapPrint\nwait 1");
    EXPECT_FALSE(Shows("zoe", "Guide"));
    EXPECT_TRUE(Shows("zoe", "Rocks"));
}

// The racer's device goes on saying that its kart is at the obstacle until it hears that the obstacle is gone, and on
// a slow or lossy link that news, and the last of its own, take seconds.
TEST_F(RaceOnTheTable, AClearedObstacleStaysGoneHoweverSlowTheRacersLinkIs) {
    const struct {
        const char* network;
        int index;
        std::string name;
    } cases[] = {{"1000 0 0", 0, "Rocks"}, {"100 50 20", 1, "Trees"}, {"2500 0 0", 2, "Zebras"}};
    for (const auto& c : cases) {
        test.Run(fmt::format("on racer\nnetwork {}", c.network));
        StopBefore(c.index);
        test.RunFor(2);
        ExpectEverywhere(c.name, true);
        for (const char* name : {"sam", "zoe"}) {
            test.Select(name);
            spectator::ARObsticles& copy = *spectator::RemoveObsticlesAR::Instance->ObstacleAt(c.index);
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
        bool trackCleared = false;
        for (int frame = 0; frame < 8 * 60; ++frame, test.Step()) {
            ASSERT_FALSE(Shows("sam", c.name) || Shows("zoe", c.name)) << c.network << ", frame " << frame;
            trackCleared = trackCleared || !Shows("racer", "Track" + c.name);
            ASSERT_FALSE(trackCleared && Shows("racer", "Track" + c.name)) << c.network << ", frame " << frame;
        }
        EXPECT_TRUE(trackCleared) << c.network;
        for (const char* name : {"sam", "zoe"}) {
            test.Select(name);
            const spectator::ARObsticles& copy = *spectator::RemoveObsticlesAR::Instance->ObstacleAt(c.index);
            EXPECT_EQ(std::pair(copy.currentFill, copy.WorkerBotsCount), left[name]) << c.network << name;
        }
    }
}

TEST_F(RaceOnTheTable, GesturesAndHuntsClearTheOtherObstacles) {
    constexpr char kTap[] = "touch down 640 360\ntouch up 640 360\nwait 1";
    for (const int obstacle : {4, 5, 6, 7}) StopBefore(obstacle);
    test.Run("on zoe\nlook Balloons");
    test.Run(kTap);
    test.Run("until text \"Swipe up\" 0");
    ExpectEverywhere("Balloons", true);
    test.Run("touch down 640 360\ntouch move 640 450\ntouch up 640 560\nwait 1");
    ExpectEverywhere("Balloons", false);

    test.Run("on sam\nlook Bubbles");
    test.Run(kTap);
    ExpectEverywhere("Bubbles", false);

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
    const Vec3 kart = Kart().transform().Position();
    test.Run("on sam\npress Cheer\npress Cheer\npress Cheer\nwait 0.5");
    const auto& karts = test.device().scene.Find<spectator::SpectatorKartTracker>()->trackedKarts;
    ASSERT_EQ(karts.size(), 1u);  // Zoe streams none
    const Transform& follower = karts.begin()->second->transform();
    const Transform& print = test.device().scene.FindByName("MapPrint")->transform;
    const Vec3 onPaper = kart * (kPrintWidth / circuit::kLandSize.x);
    EXPECT_THAT(print.ToLocal(follower.Position()), IsNear(onPaper, 0.002f));

    // The middle of the land's edge that is nearest the spectator, and where the screen shows it.
    const Vec3 eye = Camera::Main()->transform().Position();
    Vec3 nearEdge{0, 0, std::copysign(circuit::kLandSize.y / 2, eye.z)};
    if (std::abs(eye.x) / circuit::kLandSize.x > std::abs(eye.z) / circuit::kLandSize.y) {
        nearEdge = {std::copysign(circuit::kLandSize.x / 2, eye.x), 0, 0};
    }
    const auto shownAt = [&] { return Camera::Main()->WorldToScreen(nearEdge).x; };
    const float home = shownAt();

    test.Run("press View\npress TurnLeft");
    EXPECT_LT(shownAt(), home - 50) << "the near edge goes left";
    EXPECT_THAT(print.ToLocal(follower.Position()), IsNear(Quat::Euler(0, 20, 0) * onPaper, 0.002f));
    test.Run("press TurnRight");
    EXPECT_NEAR(shownAt(), home, 0.5f);
    test.Run("press TurnRight");
    EXPECT_GT(shownAt(), home + 50) << "the near edge goes right";
    test.Run("press ResetView");
    EXPECT_NEAR(shownAt(), home, 0.5f);
    EXPECT_THAT(print.ToLocal(follower.Position()), IsNear(onPaper, 0.002f));

    test.Select("racer");
    EXPECT_NEAR(race::GameManager::instance->CheerBar->FillAmount(), 0.25f, 0.05f);
    test.RunFor(3.5);
    EXPECT_EQ(race::GameManager::instance->CheerBar->FillAmount(), 0);
}

TEST_F(RaceOnTheTable, ARefusedPickupIsRimmedInRedUntilTheGazeLeaves) {
    const auto redPixels = [this] {
        const Texture shot = test.Screenshot();
        return std::ranges::count_if(shot.Pixels(), [](Color32 p) { return p.r == 255 && p.g < 30 && p.b < 30; });
    };
    test.Run("on zoe\nlook Egg1\nlook Egg2\nlook Egg3\nlook MapPrint\nwait 3.5\nlook Egg1");
    EXPECT_GT(redPixels(), 500);
    test.Run("look MapPrint");
    EXPECT_EQ(redPixels(), 0);
}

TEST(WaitingSpectators, AreToldOneWaitAtATime) {
    Playtest test({});
    EnterRoom(test, "racer", "Host");
    EnterRoom(test, "sam", "Spectator");
    EnterRoom(test, "zoe", "Spectator");
    OpenRace(test, {"racer", "sam", "zoe"});
    const auto shows = [&](const char* card) { return test.Select("sam").device->scene.FindByName(card) != nullptr; };

    test.Select("sam");
    SitAtTable(test);
    test.RunFor(1);
    EXPECT_TRUE(shows("MapWait"));
    EXPECT_FALSE(shows("GuideWait"));

    test.Run("on zoe\nuntil text \"Find the picture\" 10\nlook MapPrint\nwait 1");
    EXPECT_FALSE(shows("MapWait"));
    EXPECT_TRUE(shows("GuideWait"));

    test.Run("on zoe\npress Next\npress Next\npress Next\npress Done\nwait 1");
    EXPECT_FALSE(shows("GuideWait"));
}

TEST(RacersAlone, GetRoundAnObstacleSlowlyWithoutSteering) {
    Playtest test({});
    EnterRoom(test, "host", "Host");
    EnterRoom(test, "guest", "Player");
    OpenRace(test, {"host", "guest"});
    AwaitGo(test);

    const float obstacle = circuit::kObstacles[1].distance;
    PlaceKart(obstacle - 20);
    test.Run("until log slow 8");
    EXPECT_TRUE(test.RunUntil([&] { return KartDistance() > obstacle + 10; }, 8));
}

TEST(RaceThroughACamera, TheTrackStandsOnTheTiltedPrint) {
    const TemporaryFolder frames;
    const Photo photo{.picture = PrintAhead(0.46f, 40, 14), .noise = 3, .light = 1.05f};
    WriteFileAtomically(frames.path / "0.png", Photograph(*LoadTexture("ar/map.png"), photo).EncodePng());
    Playtest test({.camera = frames.path});
    EnterRoom(test, "racer", "Host");
    EnterRoom(test, "sam", "Spectator");
    OpenRace(test, {"racer", "sam"});
    test.Run("on sam\nuntil log \"Origin relocated\" 2\nwait 0.4");
    const Texture shot = test.Screenshot();
    Keep(shot, "spectator-camera.png");

    const float focal = 640 / std::tan(kPhotoFieldOfView * kDegToRad / 2);
    for (const Vec2 side : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}}) {
        const Vec2 land = Scale(side, circuit::kLandSize / 2), paper = land * (kPrintWidth / circuit::kLandSize.x);
        const Vec3 real = photo.picture * Vec3{paper.x, -paper.y, 0};
        const Vec3 drawn = Camera::Main()->WorldToScreen({land.x, 0, land.y});
        EXPECT_THAT((Vec2{drawn.x, drawn.y}), IsNear(Vec2{640, 360} + Vec2{real.x, real.y} * (focal / real.z), 4));
    }
    const Color32 table = ReadPng(frames.path / "0.png")->GetPixel(20, 300);
    EXPECT_NEAR(shot.GetPixel(20, 300).b, table.b, 4);
}

}  // namespace
}  // namespace tk::test
