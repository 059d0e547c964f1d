/*
 * Checks how spectators clear an obstacle together, with the work done on one phone showing on the
 * others through the room. The fixture puts a racer and two spectators in one Party; many tests
 * act through one Site, run frames and read the other's copy. A robot works for 20 s and adds to
 * the obstacle's fill, which hides rocks as it grows and ends with the obstacle put away. Forged
 * messages are judged by what their sender joined as, not by what it writes about itself later.
 * Walls of blocks and a lone block without a room come last.
 */
#include "race/protocol/RaceProperties.h"
#include "race/protocol/RemoteCalls.h"
#include "spectator/Site.h"
#include "spectator/obstacles/Walls.h"

namespace tk::test {
namespace {

using namespace spectator;
using enum ToolType;

class Clearing : public testing::Test {
protected:
    void Reach() {
        racer.MakeCurrent();
        Room().Raise(race::ObstacleReached{0});
        party.RunFrames(3);
    }

    /// A wall of two blocks that fill in two and a half seconds.
    static Ref<ARMainObstacleBlocks> AddWall(const Site& site) {
        site.Use();
        Ref<ARMainObstacleBlocks> wall;
        site.phone.scene.Assemble([&] {
            SceneObject& object = site.phone.scene.Create("Wall");
            object.Add<NetworkView>("Wall");
            wall = object.Add<ARMainObstacleBlocks>();
            for (int i = 0; i < 2; ++i) AddObstacleCopy(object.CreateChild("Block"), 0).baseFillPerSecond = 0.4f;
        });
        return wall;
    }

    // Members are built in this order, and the racer and both sites join party, so it has to stay
    // first.
    Party party;
    Phone& racer = party.Join({{race::PROP_PLAYER_TYPE, 0}});
    Site sam{party}, zoe{party};
};

TEST_F(Clearing, RobotsAndTheirToolsSetThePace) {
    const struct {
        std::vector<ToolType> robots;
        // The base pace is 0.01 per second, so 10.5 s give 0.105 times the multiplier. That is 1
        // plus perRobot for each robot plus what the tools add: 1 + 0.25 = 1.25 for one bare
        // robot, and 1.75 + 0.6 = 2.35 for the three tools of the third row. In the last row 1 + 5
        // = 6 is held at 5.
        float perRobot, multiplier;
    } cases[] = {{{None}, 0.25f, 1.25f},
                 {{None, None}, 0.25f, 1.5f},
                 {{Chisel, Hammer, Shovel}, 0.25f, 2.35f},
                 {{Shovel, Spanner, ChainSaw, Shovel, Shovel}, 0.25f, 3.75f},
                 {{None, None, None, None, None}, 1, 5}};
    for (const auto& c : cases) {
        Party alone;
        const Site site(alone);
        site.copy->perWorkerBotBonus = c.perRobot;
        alone.RunFor(3);  // idle time is not made up afterwards
        for (int slot = 0; slot < std::ssize(c.robots); ++slot) {
            site.Use().DeployWorkerBotNetwork(0, slot);
            site.Robot(slot).ApplyToolFromNetwork(c.robots[slot]);
        }
        alone.RunFor(10.5f);
        EXPECT_NEAR(site.copy->currentFill, 0.105f * c.multiplier, 0.002f);
        // Each full tenth of the fill hides one more rock, in order: 1.05 * 2.35 = 2.47 puts the
        // first two away and leaves the third standing.
        const int hidden = static_cast<int>(1.05f * c.multiplier);
        EXPECT_FALSE(site.copy->Rocks[hidden - 1]->IsActive());
        EXPECT_TRUE(site.copy->Rocks[hidden]->IsActive());
    }
}

TEST_F(Clearing, SlowLinksDoNotPullSpectatorsBack) {
    for (const Site* site : {&sam, &zoe}) Party::SetQuality(site->phone, {.delaySeconds = 0.05});
    Image& bar = *(zoe.coordinator->RemoveObsFiller = zoe.phone.Add<Image>());
    Image& ring = *(zoe.copy->ProgressFillImage = zoe.phone.Add<Image>());
    const SceneObject& progress = *(zoe.copy->ProgressUIRoot = zoe.phone.scene.Create("Progress"));
    party.RunFrames();
    EXPECT_FALSE(progress.IsActive()) << "nobody works on it yet";
    sam.Use().DeployWorkerBotNetwork(0, 0);
    // One bare robot fills 0.0125 per second, so 16 s make 0.2. Despite the delays Zoe's copy may
    // be off by hardly more than Sam's.
    party.RunFor(16);
    EXPECT_TRUE(progress.IsActive()) << "while a robot works";
    EXPECT_NEAR(sam.copy->currentFill, 0.2f, 0.002f);
    EXPECT_NEAR(zoe.copy->currentFill, 0.2f, 0.003f);
    EXPECT_NEAR(bar.FillAmount(), 0.2f, 0.003f);
    EXPECT_NEAR(ring.FillAmount(), 0.2f, 0.003f);
}

TEST_F(Clearing, TheCountIsAlwaysTheRobotsAtWork) {
    sam.Use().DeployWorkerBotNetwork(0, 4);
    party.RunFor(19.9f);
    EXPECT_EQ(zoe.copy->WorkerBotsCount, 1);

    // The tool reaches Zoe only after the robot's time is up.
    Party::SetQuality(zoe.phone, {.delaySeconds = 0.3});
    // Sent 0.1 s before the robot's 20 s are over. Zoe must take over the tool without counting
    // the finished robot as working again.
    sam.Use().SyncWorkerToolNetwork(0, 4, static_cast<int>(Hammer));
    party.RunFor(1);
    EXPECT_EQ(zoe.Robot(4).CurrentTool(), Hammer);
    for (const Site* site : {&sam, &zoe}) EXPECT_EQ(site->copy->WorkerBotsCount, 0);
}

TEST_F(Clearing, ExtraTimeLengthensWorkOrStartsItAgain) {
    const Image& timer = *(zoe.Robot(0).timerFillImage = zoe.phone.Add<Image>());
    sam.Use().DeployWorkerBotNetwork(0, 0);
    party.RunFor(10);
    EXPECT_NEAR(timer.FillAmount(), 0.5f, 0.01f);
    party.RunFor(7);
    // After 17 of the 20 s, 3 + 5 = 8 remain, and 7 after the next second. The ring then stands at
    // 7 / 25 = 0.28.
    sam.Use().SyncWorkerToolAndExtendNetwork(0, 0, static_cast<int>(Shovel), 5);
    party.RunFor(1);
    zoe.Use();
    EXPECT_NEAR(zoe.Robot(0).GetRemainingSeconds(), 7, 0.05f);
    // The ring shows the share left of all the time the robot was given, and empties with the clock.
    const float given = RemoveObsticlesAR::kWorkSeconds + 5;
    for (float left = 7; left > 0.5f; left -= 1) {
        EXPECT_NEAR(timer.FillAmount(), left / given, 0.005f) << left << " s left";
        party.RunFor(1);
    }
    party.RunFor(1);
    EXPECT_FALSE(zoe.Robot(0).Active);
    EXPECT_EQ(timer.FillAmount(), 0);

    // The robot has stopped, so it starts anew with just these 5 s, and 4 are left after one
    // second.
    sam.Use().SyncWorkerToolAndExtendNetwork(0, 0, static_cast<int>(Shovel), 5);
    party.RunFor(1);
    zoe.Use();
    EXPECT_TRUE(zoe.Robot(0).Active);
    EXPECT_NEAR(zoe.Robot(0).GetRemainingSeconds(), 4, 0.05f);
}

TEST_F(Clearing, AClearedObstacleIgnoresStragglersUntilItsRacerStartsAgain) {
    // Only 0.01 is missing, which one robot adds in 0.8 s; the rest of the 1.5 s lets the removal
    // reach both copies.
    sam.copy->currentFill = 0.99f;
    sam.Use().DeployWorkerBotNetwork(0, 0);
    party.RunFor(1.5f);
    const auto left = [&] { return std::pair(sam.copy->currentFill, zoe.copy->currentFill); };
    const auto fills = left();
    // The waits add up to 32.5 s, so the last round falls after the robot's 20 s have run out.
    // Neither that nor another ObstacleReached may change the fill or show the obstacle.
    for (const float late : {0.0f, 2.5f, 30.0f}) {
        party.RunFor(late);
        Reach();
        EXPECT_FALSE(sam.Shown()) << late << " s late";
        EXPECT_FALSE(zoe.Shown()) << late << " s late";
    }
    EXPECT_EQ(left(), fills);
    EXPECT_TRUE(sam.Robot(0).object().IsActiveSelf());

    // Only a racer's own new start brings it back, and then afresh. A spectator that starts its scene again and calls
    // itself a racer, or the host, has no kart on the track to reach it with.
    zoe.Use();
    Room().SetLocalProperties({{race::PROP_PLAYER_READY, false}});
    party.RunFrames(3);
    Reach();
    EXPECT_FALSE(sam.Shown());
    for (const race::PlayerType type : {race::PlayerType::Player, race::PlayerType::Host}) {
        zoe.Use();
        Room().SetLocalProperties({{race::PROP_PLAYER_TYPE, static_cast<int>(type)}});
        Room().SetLocalProperties({{race::PROP_PLAYER_READY, false}});
        Room().Raise(race::ObstacleReached{0});
        party.RunFrames(3);
        EXPECT_FALSE(sam.Shown()) << race::NameOf(type);
        EXPECT_EQ(left(), fills);
    }
    racer.MakeCurrent();
    Room().SetLocalProperties({{race::PROP_PLAYER_READY, false}});
    party.RunFrames(3);
    Reach();
    // Gives a robot left from the first round time to add something; the fill must still be
    // exactly 0.
    party.RunFor(1);
    for (const Site* site : {&sam, &zoe}) {
        EXPECT_TRUE(site->Shown());
        EXPECT_EQ(site->copy->currentFill, 0);
        EXPECT_TRUE(site->copy->Rocks[0]->IsActive());
    }
}

// A kart reaches an obstacle only on its racer's phone, and only spectators clear one, whatever a member writes itself.
TEST_F(Clearing, OnlyARacerShowsAnObstacleAndOnlyASpectatorClearsOne) {
    Phone& ben = party.Join({{race::PROP_PLAYER_TYPE, 1}});
    Room().SetLocalProperties({{race::PROP_PLAYER_TYPE, 2}});
    Room().Raise(race::ObstacleRemoved{true, 0});
    party.RunFrames(3);
    EXPECT_TRUE(zoe.Shown());

    zoe.copy->object().SetActive(false);  // put away here alone, and so never cleared
    sam.Use();
    Room().SetLocalProperties({{race::PROP_PLAYER_TYPE, 1}});
    Room().Raise(race::ObstacleReached{0});
    party.RunFrames(3);
    EXPECT_FALSE(zoe.Shown());
    // Ben still calls himself type 2, but he joined as a racer, and that lets his ObstacleReached
    // through. In the same way Sam, now calling himself a racer, can clear the obstacle below.
    ben.MakeCurrent();
    Room().Raise(race::ObstacleReached{0});
    party.RunFrames(3);
    EXPECT_TRUE(zoe.Shown());

    sam.Use().RemoveObs(true, 0);
    party.RunFrames(3);
    EXPECT_FALSE(zoe.Shown());
}

TEST_F(Clearing, ALateJoinerLearnsOfHalfDoneWorkAndUndoesNone) {
    sam.Use().DeployWorkerBotNetwork(0, 0);
    sam.Use().SyncWorkerToolNetwork(0, 0, static_cast<int>(Shovel));
    // Runs 5 s longer than the robot works, so the joiner receives work that is already over and
    // must reach the same fill without starting a robot.
    party.RunFor(25);
    const float fill = sam.copy->currentFill;

    const Site late(party);
    Room().SetLocalProperties({{race::PROP_SPEC_READY, true}});
    party.RunFor(1);
    // late is const and sam is not; as_const gives both pointers one type, without which the
    // list's type could not be deduced.
    for (const Site* site : {&std::as_const(sam), &late}) {
        EXPECT_NEAR(site->copy->currentFill, fill, 0.002f);
        EXPECT_EQ(site->copy->WorkerBotsCount, 0);
    }
    // A bare robot makes 20 * 0.0125 = 0.25, so anything above that shows that the shovel counted.
    EXPECT_GT(fill, 0.25f);
}

// Work waits in the room for those who come later, also after whoever sent it has gone: it is then taken on the word
// of what its sender joined as. Zoe's robot comes on; Ben, a racer who calls himself a spectator, sends none.
TEST_F(Clearing, WorkThatWaitsForLaterComersIsTheWordOfSpectatorsAlsoAfterTheyLeave) {
    zoe.Use().DeployWorkerBotNetwork(0, 0);
    Phone& ben = party.Join({{race::PROP_PLAYER_TYPE, 1}});
    Room().SetLocalProperties({{race::PROP_PLAYER_TYPE, 2}});
    // Ben has no Site, so he makes a view of this name himself to send robot calls from.
    NetworkView& forged = ben.scene.Create("Speaker").Add<NetworkView>("Obstacles");
    forged.Call(race::WorkerDeployed{0, 1, Room().Time(), 20});
    forged.Call(race::WorkerToolSet{0, 2, static_cast<int>(Shovel)});
    party.RunFrames(3);
    for (Phone* leaving : {&zoe.phone, &ben}) {
        leaving->MakeCurrent();
        Room().Disconnect();
    }
    party.RunFrames(3);

    const Site late(party);
    for (const Site* site : {&std::as_const(sam), &late}) {
        EXPECT_TRUE(site->copy->WorkerBots[0]->IsActiveSelf());
        EXPECT_FALSE(site->copy->WorkerBots[1]->IsActiveSelf());
        EXPECT_FALSE(site->copy->WorkerBots[2]->IsActiveSelf());
    }
}

TEST_F(Clearing, NonsenseFromTheRoomChangesNothing) {
    NetworkView& view = *sam.Use().PV;
    for (const int bad : {-1, 5, 1 << 30}) {
        view.Call(race::WorkerDeployed{bad, 0, Room().Time(), 20});
        view.Call(race::WorkerDeployed{0, bad, Room().Time(), 20});
        view.Call(race::WorkerToolSet{0, bad, 1});
        // Positive values are moved up by 3, because 5 is a bad slot but could still name a tool.
        view.Call(race::WorkerToolSet{0, 0, bad + (bad > 0 ? 3 : 0)});
        view.Call(race::ObstacleFill{bad, 1});
        Room().Raise(race::ObstacleReached{bad});
        Room().Raise(race::ObstacleRemoved{true, bad});
    }
    Room().Raise(race::ObstacleRemoved{false, 0});
    Room().RaiseEvent(race::RemoveObstacleEventCode, 0, {});
    party.RunFor(0.5f);
    EXPECT_TRUE(zoe.Shown());
    EXPECT_EQ(zoe.copy->WorkerBotsCount, 0);
    EXPECT_EQ(zoe.copy->currentFill, 0);
    EXPECT_EQ(zoe.coordinator->obsIndex, 0);

    // Fills are held to 0..1. The second pair also shows that a sent fill may lower the one
    // already there.
    for (const auto& [sent, kept] : {std::pair(1.7f, 1.0f), std::pair(-0.2f, 0.0f)}) {
        sam.Use().SyncObstacleFillNetwork(0, sent);
        party.RunFrames(3);
        EXPECT_EQ(zoe.copy->currentFill, kept);
    }
}

TEST_F(Clearing, AWallFallsBlockByBlockOnEveryDevice) {
    // Sam's wall is built last, which leaves his phone current for the calls that follow.
    const auto zoes = AddWall(zoe), sams = AddWall(sam);
    sams->DeployOnSubIndex(0);
    // The blocks are 0 and 1, so this index and the 7 below must be ignored.
    sams->DeployOnSubIndex(2);
    sams->object().Get<NetworkView>()->Call(race::SubCleared{7, 1});
    // At the bare 0.4 per second, 2.2 s would fill only 0.88, so the robot's bonus has to count
    // for the block to fall in time.
    party.RunFor(2.2f);
    sams->DeployOnSubIndex(0);
    party.RunFrames(3);
    for (const auto& wall : {sams, zoes}) {
        EXPECT_TRUE(wall->object().IsActive());
        EXPECT_FALSE(wall->SubObstacles[0]->object().IsActive());
        EXPECT_EQ(wall->SubObstacles[0]->WorkerBotsCount, 0);
        EXPECT_EQ(wall->SubObstacles[0]->GetFirstInactiveBotIndex(), 0);
    }
    EXPECT_TRUE(zoe.Shown());  // a block is not reported as the obstacle of its index

    sams->DeployOnSub(sams->SubObstacles[1].Get());
    party.RunFor(2.2f);
    EXPECT_FALSE(zoes->object().IsActive());
    // The Site is a temporary that ends with this line, while the wall stays with its phone. Built
    // after both blocks fell, it must learn of that from the room.
    const auto lates = AddWall(Site(party));
    party.RunFrames(3);
    EXPECT_FALSE(lates->object().IsActive());
}

// What a phone asks of itself it does, also when it has lost the room.
TEST_F(Clearing, APhoneOutOfTheRoomStillSendsItsOwnRobotsToAWall) {
    const auto wall = AddWall(sam);
    Room().Disconnect();
    // Each robot takes a free place at the block, until there is none.
    for (int sent = 1; sent <= 6; ++sent) {
        // No frames run between the calls, so without a room the robot has to count at once.
        wall->DeployOnSubIndex(1);
        EXPECT_EQ(wall->SubObstacles[1]->WorkerBotsCount, std::min(sent, 5));
    }
}

TEST(ToyBricks, ARobotSentToABlockKnocksItsBricksDownOneByOne) {
    Phone phone;
    auto& block = phone.Add<ARSubObstacleBlock>([](ARSubObstacleBlock& b) {
        b.baseFillPerSecond = 0.2f;
        for (int i = 0; i < 4; ++i) b.Rocks.emplace_back(b.object().CreateChild("Brick"));
        b.WorkerBots = {b.scene().Create("Robot")};
        b.WorkerBots[0]->SetActive(false);
    });
    const auto standing = [&] {
        return std::ranges::count_if(block.Rocks, [](const auto& brick) { return brick->IsActive(); });
    };
    phone.RunFor(1);
    EXPECT_EQ(standing(), 4) << "no robot, no work";
    block.SetBotActive(block.GetFirstInactiveBotIndex(), true);
    EXPECT_TRUE(block.WorkerBots[0]->IsActive());
    // Even at the bare 0.2 per second, 2.6 s fill 0.52, enough for two of the four bricks, and the
    // 5.6 s reached below exceed a full 1.
    phone.RunFor(2.6f);
    EXPECT_EQ(standing(), 2);
    phone.RunFor(3);
    EXPECT_EQ(standing(), 0);
}

}  // namespace
}  // namespace tk::test
