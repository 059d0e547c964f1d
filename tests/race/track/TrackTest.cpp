/*
 * Carries a kart's sphere through a small synthetic track and checks laps, fuel, pace, ramps,
 * cameras and ranking as the triggers report them. The Track fixture sets up checkpoints, zones
 * and the Moving component with its kart and fuel display; Build has to come first in a test,
 * since moving is null until then. Pass then visits triggers by name, and the tests read the
 * outcome from Moving, the scene or the log. Two tests let physics move the sphere instead of
 * placing it, and the camera scaler is tested without the fixture.
 */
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
    // Checkpoints are named "0", "1" and so on in the order of the track, and Pass finds them by
    // these names. The list gets its TrackCheckpoints after its children are in place, and the
    // assembly as a whole is finished before the first frame runs.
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
            // A kinematic body stays where the test puts it, so gravity and collisions cannot
            // carry it off between two placements.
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
        // Triggers stand 10 apart along x, beginning at x = 10. The origin therefore stays free as
        // the resting place that Pass returns to.
        SceneObject& trigger = phone.scene.Create(std::move(name), {nextPlace += 10, 0, 0});
        trigger.tag = std::move(tag);
        trigger.Add<BoxCollider>().isTrigger = true;
        return trigger;
    }
    void Pass(const std::vector<const char*>& names) {
        for (const char* name : names) {
            // Each visit goes to the trigger and back to the origin, with three frames at either
            // place. Without the way back, naming the same trigger twice would be one long stay
            // instead of two entries.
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
    // Checkpoint 1 is missing, so crossing the start does not end the lap. The passes of 0 and 2
    // are remembered, and 1 alone completes the lap in the next step.
    Pass({"start", "0", "2", "start"});
    EXPECT_EQ(moving->lap, 1);
    EXPECT_EQ(shown(), std::pair(true, false));
    Pass({"1", "start"});
    EXPECT_EQ(moving->lap, 2);
    EXPECT_EQ(shown(), std::pair(false, true)) << "each lap has coins of its own";
    Pass({"0", "2", "start"});
    EXPECT_FALSE(phone.Logged("no kart"));
    // Checkpoints 0 and 2 were passed in this lap without finishing it. Clearing them makes the
    // next passes prove that 0 and 1 suffice for the finish; otherwise 2 would still count as
    // passed.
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
    // With two checkpoints, having passed 0 means that just the last is open. In the first lap
    // this brings up the hint, and after the start has been crossed again the same approach brings
    // up the celebration.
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
    // Passing 3 after 0 and 1 leaves a gap at 2, so 1 remains the last checkpoint. Passing 2 then
    // closes the gap, all four are done, and the answer is 0 again.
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
    // The tank stays full through the grace and has lost 0.1 ten seconds after it. The next 80 s
    // take about 0.67 rather than 0.8, so the drain is not the same throughout.
    phone.RunFor(14.9f);
    EXPECT_EQ(moving->fuelBar->FillAmount(), 1);
    phone.RunFor(10.1f);
    EXPECT_NEAR(moving->fuelBar->FillAmount(), 0.9f, 0.002f);
    phone.RunFor(80);
    EXPECT_NEAR(moving->fuelBar->FillAmount(), 0.227f, 0.002f);
    EXPECT_EQ(moving->fuelSign->color, (Color{1, 0, 0, 1}));
    while (moving->fuelSign->IsRunning()) phone.RunFrames();
    moving->kart->acceleration = 30;
    moving->addFuel(0.1f);
    EXPECT_EQ(moving->kart->acceleration, 30) << "a top-up short of a full tank leaves the pace";
    Pass({"fuel"});
    // Fourteen seconds are less than the grace, so a bar that is still full shows that refilling
    // starts the grace anew.
    phone.RunFor(14);
    EXPECT_EQ(moving->fuelBar->FillAmount(), 1);
    EXPECT_EQ(moving->fuelSign->color, kWhite);
    EXPECT_TRUE(moving->fuelSign->IsRunning());
}

TEST_F(Track, ZonesSetTheKartsPace) {
    Build(2);
    moving->BoostFX = phone.Add<ParticleSystem>();
    Pass({"fast"});
    EXPECT_TRUE(moving->BoostFX->IsEmitting()) << "a boost shows";
    phone.RunFor(0.6f);
    // The second boost begins while the first is still recent. The kart has 30 about 1.2 s after
    // the first pass and is at 50 some 0.4 s later, when a second has gone by since the second
    // pass.
    Pass({"fast"});
    phone.RunFor(0.6f);
    EXPECT_EQ(moving->kart->acceleration, 30);
    phone.RunFor(0.4f);
    EXPECT_EQ(moving->kart->acceleration, 50);
    // The same zone toggles the pace: 40 after one pass and 50 after the next.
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
    // The kart drives itself along z over a road that runs onto a ramp, then a big ramp, each followed by road.
    KartController& kart = *moving->kart;
    auto& body = *moving->object().Get<RigidBody>();
    body.isKinematic = false;
    body.drag = 2;
    kart.sphere = body;
    kart.kartNormal = kart.object().CreateChild("Normal").transform;
    // The model is turned by 90 degrees about y on a pivot of its own, below the transform that
    // serves as the kart's normal.
    kart.kartModel = kart.kartNormal->object().CreateChild("Pivot").CreateChild("Model", {}, {0, 90, 0}).transform;
    kart.canMove = true;
    kart.acceleration = moving->max_speed;
    const float roadPull = kart.gravity;
    const auto lay = [&](const char* tag, float from, float to) {
        // A slab from 60 to 100 is centred on z = 80 and 40 long, with its top at y = -0.5. Being
        // 6 wide, it keeps the drive along x = 0 clear of the triggers that begin at x = 10.
        SceneObject& slab = phone.scene.Create(tag, {0, -1, (from + to) / 2});
        slab.tag = tag;
        slab.Add<BoxCollider>().size = {6, 1, to - from};
    };
    lay("road", -200, 60);
    lay("ramp", 60, 100);
    lay("road", 100, 160);
    lay("rampBig", 160, 200);
    lay("road", 200, 300);
    moving->transform().SetPosition({0, 0, -190});
    struct Stretch {
        float fastest = 0, last = 0, pull = 0, lastPull = 0;
    };
    const auto driveTo = [&](float z) {
        Stretch seen;
        // Distance alone ends this loop, so the kart must be able to reach z: a layout with a hole
        // or an obstacle in the way would keep it running.
        while (moving->transform().Position().z < z) {
            phone.RunFrames();
            seen.fastest = std::max(seen.fastest, body.velocity.z);
            seen.pull = std::max(seen.pull, kart.gravity);
        }
        seen.last = body.velocity.z;
        seen.lastPull = kart.gravity;
        return seen;
    };
    // The declarators are evaluated from left to right, so each drive starts where the one before
    // it stopped. The first and third end 5 short of the next ramp, which makes their last speed
    // one of plain road.
    const Stretch road = driveTo(55), ramp = driveTo(100), between = driveTo(155), bigRamp = driveTo(200),
                  after = driveTo(290);
    EXPECT_GT(road.last, 20) << "the kart drives";
    EXPECT_GT(ramp.fastest, road.last * 1.1f);
    EXPECT_GT(bigRamp.fastest, ramp.fastest * 1.1f);
    for (const Stretch* again : {&between, &after}) EXPECT_NEAR(again->last, road.last, road.last * 0.06f);
    EXPECT_GT(ramp.pull, roadPull * 1.5f) << "a ramp presses the kart onto it";
    EXPECT_GT(bigRamp.pull, roadPull * 1.5f);
    EXPECT_EQ(road.pull, roadPull);
    // These stretches begin at the very end of a ramp, so their greatest pull may still be the
    // ramp's. The pull at their end is what shows that it has been let go.
    for (const Stretch* plain : {&between, &after}) EXPECT_EQ(plain->lastPull, roadPull) << "and lets go after it";
}

TEST_F(Track, ColourGatesPaintTheKartAndWashItInTurn) {
    Build(2);
    // The test does not connect this KartManager to the sphere; passing the gate has to reach it
    // without help.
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
    // The sphere is dropped onto the wall's top, which lies at y = -0.5, and the loop waits up to
    // 60 frames for the contact to be logged. The times below count from that moment.
    moving->transform().SetPosition({0, 0.1f, 50});
    for (int frame = 0; frame < 60 && !phone.Logged("collision detect"); ++frame) phone.RunFrames();

    phone.RunFor(2.4f);
    // After 2.4 s the kart is still at the wall, and 0.2 s later it stands one unit above
    // checkpoint 0, although it has passed no checkpoint yet. The question zone's overlay and its
    // pace of 40 come with the place.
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
    // The second trigger follows six frames after the first, while the change of height that the
    // first began is still under way. Only the later target may remain, and it must be reached
    // exactly.
    Pass({"ColliderHill1", "ColliderHill2"});
    phone.RunFor(5.1f);
    EXPECT_EQ(camera.followOffset.y, 2);
    Pass({"ColliderHill3"});
    phone.RunFor(5.1f);
    EXPECT_EQ(camera.followOffset.y, 4);
}

TEST_F(Track, TheRankingGoesByLapThenCheckpointThenDistanceUntilTheRaceEnds) {
    Build(3);
    SceneObject& rival = phone.scene.Create("Rival");
    rival.Add<RigidBody>().isKinematic = true;
    rival.Add<SphereCollider>();
    auto& ranking = phone.Add<RaceManager>([&](RaceManager& r) {
        // The local kart comes first in the list, and the picture shows its place, not the
        // rival's.
        r.players = {moving->object().Get<PlayerProgress>(), rival.Add<PlayerProgress>()};
        r.rankPlaceHolder = r.object().Add<RawImage>();
        r.numberRank = {{std::make_shared<Texture>(1, 1)}, {std::make_shared<Texture>(1, 1)}};
    });
    const auto at = [&](const char* checkpoint, float away) {
        // The distance is laid along z, across the row of triggers, so the kart stands beside a
        // checkpoint without passing it.
        return phone.scene.FindByName(checkpoint)->transform.Position() + Vec3{0, 0, away};
    };
    SceneObject& local = moving->object();
    rival.transform.SetPosition(at("0", 3));
    // Once the race ends, the places are kept however the karts go on.
    const struct {
        SceneObject* kart;
        std::vector<const char*> passes;
        const char* near;
        float away;
        bool endsBefore;
        int place;
    } race[] = {
        {&local, {}, "0", 5, false, 2},
        {&local, {}, "0", 2, false, 1},
        {&rival, {"0", "1"}, "2", 9, false, 2},
        {&local, {"0"}, "1", 2, false, 2},
        {&local, {"start"}, "0", 9, false, 1},
        {&rival, {"2", "start"}, "0", 3, false, 2},
        {&local, {"0"}, "1", 2, false, 1},
        // Past the last checkpoint, the distance is to the first one again.
        {&local, {"1", "2"}, "0", 4, false, 1},
        {&rival, {"0", "1", "2"}, "0", 3, false, 2},
        {&local, {}, "0", 2, false, 1},
        {&rival, {"0", "1", "2", "start"}, "0", 3, true, 1},
        {&local, {}, "2", 30, false, 1},
    };
    for (const auto& step : race) {
        SCOPED_TRACE(testing::Message() << step.kart->name << " at " << step.near << " " << step.away);
        if (step.endsBefore) ranking.endRace();
        for (const char* trigger : step.passes) {
            for (const Vec3 place : {at(trigger, 0), Vec3{}}) {
                step.kart->transform.SetPosition(place);
                phone.RunFrames(2);
            }
        }
        step.kart->transform.SetPosition(at(step.near, step.away));
        phone.RunFrames(2);
        // The two textures differ by identity alone. Index 0 stands for place 1, and a texture
        // from outside the list would give 3, which no step expects.
        const auto shown = std::ranges::find(ranking.numberRank, ranking.rankPlaceHolder->texture, &Sprite::texture);
        EXPECT_EQ(shown - ranking.numberRank.begin() + 1, step.place);
    }
}

TEST(CameraScaler, ChangesWhatIsSeenAndGivesItBack) {
    test::Phone phone;
    auto& camera = phone.Add<Camera>([](Camera& c) { c.transform().SetPosition({0, 0, -10}); });
    const Vec3 plain = camera.WorldToScreen({2, 0, 0});
    auto& scaler = camera.object().Add<CameraScaler>();
    scaler.scale = 0.5f;
    phone.RunFrames(2);
    // At a scale of 0.5, a point at x = 1 appears where x = 2 did before. Back at 1 the match must
    // be exact, so no rounding may build up from changing the scale.
    EXPECT_THAT(camera.WorldToScreen({1, 0, 0}), test::IsNear(plain, 1e-2f));
    scaler.scale = 1;
    phone.RunFrames();
    EXPECT_EQ(camera.WorldToScreen({2, 0, 0}), plain);
}

}  // namespace
}  // namespace tk::race
