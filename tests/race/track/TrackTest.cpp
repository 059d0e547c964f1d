#include "platform/physics/Physics.h"
#include "race/flow/GameManager.h"
#include "race/pickups/KartManager.h"
#include "race/track/DriverAids.h"
#include "race/track/Moving.h"
#include "race/track/Ranking.h"
#include "race/track/TrackCameras.h"
#include "support/Phone.h"

namespace tk::race {
namespace {

/// A kart's sphere that the test carries from trigger to trigger.
class Track : public testing::Test {
protected:
    void Build(int checkpoints) {
        phone.scene.Assemble([&] {
            SceneObject& list = phone.scene.Create("Checkpoints");
            for (int i = 0; i < checkpoints; ++i) {
                SceneObject& checkpoint = AddTrigger(std::to_string(i), "checkpoint");
                checkpoint.SetParent(&list);
                checkpoint.Add<Checkpoint>();
            }
            list.Add<TrackCheckpoints>();
            for (const char* tag : {"start", "fuel", "fast", "endQuestionZone"}) AddTrigger(tag, tag);
            phone.scene.Create("Flow").Add<GameManager>();

            SceneObject& sphere = phone.scene.Create("Sphere");
            sphere.Add<RigidBody>().isKinematic = true;
            sphere.Add<SphereCollider>();
            sphere.Add<DrivingAssist>();
            sphere.Add<PlayerProgress>();
            moving = sphere.Add<Moving>();
            moving->kart = phone.scene.Create("Kart").Add<KartController>();
            moving->fuelBar = phone.scene.Create("Bar").Add<Image>();
            moving->fuelSign = phone.scene.Create("Sign").Add<Image>();
        });
        phone.RunFrames();
    }
    SceneObject& AddTrigger(std::string name, std::string tag) {
        SceneObject& trigger = phone.scene.Create(std::move(name), {nextPlace += 10, 0, 0});
        trigger.tag = std::move(tag);
        trigger.Add<BoxCollider>().isTrigger = true;
        return trigger;
    }
    void Pass(const std::vector<const char*>& names) {
        for (const char* name : names) {
            for (const Vec3 place : {phone.scene.FindByName(name)->transform.Position(), Vec3{}}) {
                moving->transform().SetPosition(place);
                phone.RunFrames(3);
            }
        }
    }

    test::Phone phone;
    Ref<Moving> moving;
    float nextPlace = 0;
};

TEST_F(Track, ALapNeedsEveryCheckpointAndTheFinishAllButTheLast) {
    Build(3);
    const std::vector<Ref<SceneObject>> coins{phone.scene.Create("Coins1"), phone.scene.Create("Coins2")};
    coins[1]->SetActive(false);
    moving->moneyPerLaps = coins;
    const auto shown = [&] { return std::pair(coins[0]->IsActive(), coins[1]->IsActive()); };
    Pass({"start", "0", "2", "start"});
    EXPECT_EQ(moving->lap, 1);
    EXPECT_EQ(shown(), std::pair(true, false));
    Pass({"1", "start"});
    EXPECT_EQ(moving->lap, 2);
    EXPECT_EQ(shown(), std::pair(false, true)) << "each lap has coins of its own";
    Pass({"0", "2", "start"});
    EXPECT_FALSE(phone.Logged("no kart"));
    phone.scene.Find<TrackCheckpoints>()->resetFullLap();
    Pass({"0", "1", "start"});
    EXPECT_TRUE(phone.Logged("no kart"));  // the end sequence has run, and says what it lacks
    EXPECT_EQ(shown(), std::pair(false, false));
}

TEST_F(Track, NearTheFinishTheLastLapIsHintedAndThenTheEndIsCelebrated) {
    Build(2);
    AddTrigger("Celebration", "celebration");
    for (auto* shown : {&moving->Egglet, &moving->celebration}) {
        *shown = phone.scene.Create("Shown");
        (*shown)->SetActive(false);
    }
    const auto seen = [&] { return std::pair(moving->Egglet->IsActive(), moving->celebration->IsActive()); };
    Pass({"0", "Celebration"});
    EXPECT_EQ(seen(), std::pair(true, false)) << "one more lap to go";
    phone.RunFor(10.1f);
    EXPECT_EQ(seen(), std::pair(false, false));
    Pass({"1", "start", "0", "Celebration"});
    EXPECT_EQ(seen(), std::pair(false, true));
}

TEST_F(Track, TheLastCheckpointIsTheOneBeforeTheFirstGap) {
    Build(4);
    const auto& track = *phone.scene.Find<TrackCheckpoints>();
    for (const auto& [passed, last] : {std::pair{"0", "0"}, {"1", "1"}, {"3", "1"}, {"2", "0"}}) {
        Pass({passed});
        EXPECT_EQ(track.getLastCheckpoint()->name, last);
    }
}

TEST_F(Track, WithoutCheckpointsItIsLoggedAndNoLapIsEverDone) {
    Build(0);
    Pass({"start", "start"});
    EXPECT_EQ(moving->lap, 1);
    EXPECT_TRUE(phone.Logged("[Moving] The track has no checkpoints."));
}

TEST_F(Track, FuelDrainsAfterItsGraceBlinksWhenLowAndIsRefilled) {
    Build(2);
    phone.RunFor(14.9f);
    EXPECT_EQ(moving->fuelBar->FillAmount(), 1);
    phone.RunFor(10.1f);
    EXPECT_NEAR(moving->fuelBar->FillAmount(), 0.9f, 0.002f);
    phone.RunFor(80);
    EXPECT_NEAR(moving->fuelBar->FillAmount(), 0.227f, 0.002f);
    EXPECT_EQ(moving->fuelSign->color, (Color{1, 0, 0, 1}));
    while (moving->fuelSign->IsRunning()) phone.RunFrames();
    Pass({"fuel"});
    phone.RunFor(14);
    EXPECT_EQ(moving->fuelBar->FillAmount(), 1);
    EXPECT_EQ(moving->fuelSign->color, kWhite);
    EXPECT_TRUE(moving->fuelSign->IsRunning());
}

TEST_F(Track, ZonesSetTheKartsPace) {
    Build(2);
    Pass({"fast"});
    phone.RunFor(0.6f);
    Pass({"fast"});
    phone.RunFor(0.6f);
    EXPECT_EQ(moving->kart->acceleration, 30);
    phone.RunFor(0.4f);
    EXPECT_EQ(moving->kart->acceleration, 50);
    Pass({"endQuestionZone"});
    EXPECT_EQ(moving->kart->acceleration, 40);
    Pass({"endQuestionZone"});
    EXPECT_EQ(moving->kart->acceleration, 50);

    AddTrigger("slow", "slow");
    moving->kart->acceleration = 20;
    Pass({"slow"});
    EXPECT_EQ(moving->kart->acceleration, 50) << "a kart leaves a slow zone at full pace";
}

TEST_F(Track, RampsThrowTheKartForwardAndPressItOntoThem) {
    Build(2);
    const float normalPull = moving->kart->gravity;
    const struct {
        const char* tag;
        float boost, pull;
    } ramps[] = {{"ramp", 90, 2.75f}, {"rampBig", 112.5f, 2.25f}};
    auto& body = *moving->object().Get<RigidBody>();
    for (const auto& ramp : ramps) {
        SCOPED_TRACE(ramp.tag);
        SceneObject& slope = phone.scene.Create(ramp.tag, {nextPlace += 10, 0, 0});
        slope.tag = ramp.tag;
        slope.Add<BoxCollider>();
        body.isKinematic = false;
        moving->transform().SetPosition(slope.transform.Position() + Vec3{0, 1.1f, 0});
        phone.RunFrames(10);
        EXPECT_EQ(moving->kart->acceleration, ramp.boost);
        EXPECT_FLOAT_EQ(moving->kart->gravity, normalPull * ramp.pull);

        body.isKinematic = true;
        moving->transform().SetPosition({0, 20, 0});
        phone.RunFrames(3);
        EXPECT_EQ(moving->kart->gravity, normalPull);
        phone.RunFor(0.5f);
        EXPECT_EQ(moving->kart->acceleration, 50);
    }
}

TEST_F(Track, ColourGatesPaintTheKartAndWashItInTurn) {
    Build(2);
    auto& looks = phone.Add<KartManager>();
    looks.kartMesh = phone.Add<MeshRenderer>();
    AddTrigger("Gate", "colorChange").Add<MeshRenderer>().material = LitMaterial({0, 0, 1, 1});
    Pass({"Gate"});
    EXPECT_TRUE(looks.kartMesh->material->color == (Color{0, 0, 1, 1}));
    Pass({"Gate"});
    EXPECT_TRUE(looks.kartMesh->material->color == kWhite);
}

TEST_F(Track, AKartHeldAtAWallIsPutBackInTheQuestionZoneOfItsCheckpoint) {
    Build(2);
    SceneObject& checkpoint = *phone.scene.FindByName("0");
    checkpoint.Get<Checkpoint>()->inQuestionZone = true;
    moving->questionZone = phone.scene.Create("Overlay");
    moving->questionZone->SetActive(false);
    moving->kart->object().tag = "kart";
    phone.scene.Assemble([&] { moving->object().Add<ChildMode>(); });
    SceneObject& wall = phone.scene.Create("Wall", {0, -1, 50});
    wall.tag = "wall";
    wall.Add<BoxCollider>().size = {4, 1, 4};
    moving->object().Get<RigidBody>()->isKinematic = false;
    moving->transform().SetPosition({0, 0.1f, 50});
    for (int frame = 0; frame < 60 && !phone.Logged("collision detect"); ++frame) phone.RunFrames();

    phone.RunFor(2.4f);
    EXPECT_GT(moving->transform().Position().z, 49);
    phone.RunFor(0.2f);
    EXPECT_THAT(moving->transform().Position(), test::IsNear(checkpoint.transform.Position() + kUp, 0.01f));
    EXPECT_TRUE(moving->questionZone->IsActive());
    EXPECT_EQ(moving->kart->acceleration, 40);
}

TEST_F(Track, OfTwoCameraHeightsTheLaterOneWins) {
    Build(2);
    for (const char* name : {"ColliderHill1", "ColliderHill2", "ColliderHill3"}) AddTrigger(name, "cameraCollider");
    auto& camera = phone.Add<FollowCamera>([](FollowCamera& c) { c.followOffset.y = 4; });
    moving->object().Add<CameraManager>().vcam = camera;
    phone.RunFrames();
    Pass({"ColliderHill1", "ColliderHill2"});
    phone.RunFor(5.1f);
    EXPECT_EQ(camera.followOffset.y, 2);
    Pass({"ColliderHill3"});
    phone.RunFor(5.1f);
    EXPECT_EQ(camera.followOffset.y, 4);
}

TEST(Ranking, GoesByLapThenCheckpointThenDistance) {
    const struct {
        int lap, checkpoint;
        float distance;
        bool leads;
    } cases[] = {{2, 0, 99, true}, {1, 4, 99, true}, {1, 3, 9, true}, {1, 3, 11, false}, {0, 9, 1, false}};
    test::Phone phone;
    auto &local = phone.scene.Create("Local").Add<PlayerProgress>(),
         &rival = phone.scene.Create("Rival").Add<PlayerProgress>();
    std::tie(rival.lap, rival.checkPointInd, rival.distanceToNextCheckpoint) = std::tuple(1, 3, 10.0f);
    const auto& ranking = phone.Add<RaceManager>([&](RaceManager& r) {
        r.players = {local, rival};
        r.rankPlaceHolder = r.object().Add<RawImage>();
        r.numberRank = {{std::make_shared<Texture>(1, 1)}, {std::make_shared<Texture>(1, 1)}};
    });
    for (const auto& c : cases) {
        std::tie(local.lap, local.checkPointInd, local.distanceToNextCheckpoint) =
            std::tuple(c.lap, c.checkpoint, c.distance);
        phone.RunFrames();
        EXPECT_EQ(ranking.rankPlaceHolder->texture, ranking.numberRank[c.leads ? 0 : 1].texture);
    }
}

TEST_F(Track, TheRankingGoesByLapThenCheckpointThenDistanceUntilTheRaceEnds) {
    Build(2);
    SceneObject& rival = phone.scene.Create("Rival");
    rival.Add<RigidBody>().isKinematic = true;
    rival.Add<SphereCollider>();
    auto& ranking = phone.Add<RaceManager>([&](RaceManager& r) {
        r.players = {moving->object().Get<PlayerProgress>(), rival.Add<PlayerProgress>()};
        r.rankPlaceHolder = r.object().Add<RawImage>();
        r.numberRank = {{std::make_shared<Texture>(1, 1)}, {std::make_shared<Texture>(1, 1)}};
    });
    const auto at = [&](const char* checkpoint, float away) {
        return phone.scene.FindByName(checkpoint)->transform.Position() + Vec3{0, 0, away};
    };
    const auto through = [&](SceneObject& kart, const char* trigger) {
        for (const Vec3 place : {at(trigger, 0), Vec3{}}) {
            kart.transform.SetPosition(place);
            phone.RunFrames(2);
        }
    };
    rival.transform.SetPosition(at("0", 3));
    const struct {
        const char* passed;
        const char* near;
        float away;
        int place;
    } race[] = {{"", "0", 5, 2}, {"", "0", 2, 1}, {"0", "1", 5, 2}, {"0", "1", 2, 1}, {"start", "0", 9, 1}};
    for (const auto& step : race) {
        SCOPED_TRACE(testing::Message() << step.passed << " " << step.near << " " << step.away);
        if (*step.passed) through(moving->object(), step.passed);
        moving->transform().SetPosition(at(step.near, step.away));
        phone.RunFrames(2);
        EXPECT_EQ(ranking.rankPlaceHolder->texture, ranking.numberRank[step.place - 1].texture);
    }

    ranking.endRace();
    for (int lap = 0; lap < 2; ++lap) through(rival, "start");
    EXPECT_EQ(ranking.rankPlaceHolder->texture, ranking.numberRank[0].texture) << "the places are kept at the end";
}

TEST(CameraScaler, ChangesWhatIsSeenAndGivesItBack) {
    test::Phone phone;
    auto& camera = phone.Add<Camera>([](Camera& c) { c.transform().SetPosition({0, 0, -10}); });
    const Vec3 plain = camera.WorldToScreen({2, 0, 0});
    auto& scaler = camera.object().Add<CameraScaler>();
    scaler.scale = 0.5f;
    phone.RunFrames(2);
    EXPECT_THAT(camera.WorldToScreen({1, 0, 0}), test::IsNear(plain, 1e-2f));
    scaler.scale = 1;
    phone.RunFrames();
    EXPECT_EQ(camera.WorldToScreen({2, 0, 0}), plain);
}

}  // namespace
}  // namespace tk::race
