#include "race/protocol/RaceProperties.h"
#include "spectator/view/SpectatorKartTracker.h"
#include "support/Party.h"

namespace tk::test {
namespace {

using race::KartPose;

Properties Member(race::PlayerType type, const std::string& name) {
    return {{race::PROP_PLAYER_TYPE, static_cast<int>(type)}, {race::PROP_PLAYER_NAME, name}};
}

void Send(Phone& from, const std::string& name, Vec3 position) {
    from.MakeCurrent();
    Room().Raise(KartPose{name, position, {}});
}

void Rename(Phone& phone, const std::string& name) {
    phone.MakeCurrent();
    Room().SetLocalProperties({{race::PROP_PLAYER_NAME, name}});
}

/// A spectator's table, beside the racers and members who send it poses.
struct Table {
    Table() {
        sam.Add<spectator::SpectatorKartTracker>([this](spectator::SpectatorKartTracker& karts) {
            tracker = &karts;
            karts.kartTemplate = [](Scene& scene) -> SceneObject& {
                SceneObject& kart = scene.Create("RemoteKart");
                kart.Add<race::ARKartFollower>();
                return kart;
            };
        });
        party.RunFrames(3);
    }
    /// Each kart's label and where it stands, by the actor number of its racer.
    std::map<int, std::pair<std::string, Vec3>> Karts() const {
        std::map<int, std::pair<std::string, Vec3>> karts;
        for (const auto& [actor, follower] : tracker->trackedKarts) {
            karts[actor] = {follower->RacerName(), follower->transform().Position()};
        }
        return karts;
    }
    std::size_t KartsInScene() const { return sam.scene.FindAll<race::ARKartFollower>(Inactive::Include).size(); }

    Party party;
    Phone& ada = party.Join(Member(race::PlayerType::Host, "Ada"));
    Phone& ben = party.Join(Member(race::PlayerType::Player, "Ben"));
    Phone& eve = party.Join(Member(race::PlayerType::Spectator, "Eve"));
    Phone& sam = party.Join(Member(race::PlayerType::Spectator, "Sam"));
    spectator::SpectatorKartTracker* tracker = nullptr;
};

int ActorOf(Phone& phone) {
    phone.MakeCurrent();
    return Room().LocalActor();
}

testing::Matcher<std::pair<std::string, Vec3>> Kart(const std::string& label, Vec3 at) {
    return testing::Pair(label, IsNear(at + Vec3{0, 0.01f, 0}, 0.01f));
}

// Every frame for ten seconds, each racer sends its own pose and one under the other's name; Ben renames himself before
// each of ten made-up names a frame, about what the room lets one member send. Eve, a spectator, makes herself a racer
// named Ada and sends Ada's poses.
TEST(SpectatorKartTracker, KeepsOneKartForEachRacingMemberWhateverItCallsItself) {
    Table table;
    const std::size_t logged = table.sam.log.size();
    Rename(table.eve, "Ada");
    table.eve.MakeCurrent();
    Room().SetLocalProperties({{race::PROP_PLAYER_TYPE, static_cast<int>(race::PlayerType::Player)}});
    for (int frame = 0; frame < 600; ++frame) {
        Send(table.ben, "Ada", {50, 0, 0});
        for (int made = 0; made < 10; ++made) {
            const std::string name = fmt::format("Racer{}", frame * 10 + made);
            Rename(table.ben, name);
            Send(table.ben, name, {60, 0, 0});
        }
        Rename(table.ben, "Ben");
        Send(table.ada, "Ada", {1, 0, 0});
        Send(table.ada, "Ben", {70, 0, 0});
        Send(table.ada, "Ada", {1, 0, 0});
        Send(table.ben, "Ben", {2, 0, 0});
        Send(table.eve, "Ada", {40, 0, 0});
        table.party.RunFrames();
    }
    table.party.RunFor(10);
    const int ada = ActorOf(table.ada), ben = ActorOf(table.ben);
    EXPECT_THAT(table.Karts(), testing::ElementsAre(testing::Pair(ada, Kart("Ada", {1, 0, 0})),
                                                    testing::Pair(ben, Kart("Ben", {2, 0, 0}))));
    EXPECT_EQ(table.KartsInScene(), 2u);
    EXPECT_LT(table.sam.log.size(), logged + 10);

    // A racer who takes the other's name keeps his own kart under it; his poses still move only that one. One who
    // leaves leaves his kart where it stopped.
    Rename(table.ben, "Ada");
    Send(table.ben, "Ben", {3, 0, 0});
    table.party.RunFor(1);
    EXPECT_THAT(table.Karts(), testing::ElementsAre(testing::Pair(ada, Kart("Ada", {1, 0, 0})),
                                                    testing::Pair(ben, Kart("Ada", {3, 0, 0}))));

    // A name no child types is cut to what a label over a kart can show, at a whole letter.
    std::string endless;
    for (int letter = 0; letter < 2000; ++letter) endless += "Ü";
    Rename(table.ben, endless);
    Send(table.ben, "Ben", {3, 0, 0});
    table.party.RunFor(0.5f);
    EXPECT_EQ(table.Karts()[ben].first, endless.substr(0, race::kMaxShownNameBytes));
    Rename(table.ben, "Ada");
    Send(table.ben, "Ben", {3, 0, 0});
    table.party.RunFor(0.5f);

    table.ben.MakeCurrent();
    Room().Disconnect();
    table.party.RunFor(1);
    EXPECT_THAT(table.Karts(), testing::Contains(testing::Pair(ben, Kart("Ada", {3, 0, 0}))));
}

// Each time it comes back, the room gives a member a new number, and so a kart of its own.
TEST(SpectatorKartTracker, AMemberThatKeepsComingBackLeavesOnlySoManyKartsBehind) {
    Table table;
    Phone& joe = table.party.AddPhone();
    constexpr int kReturns = 3 * spectator::SpectatorKartTracker::kMaxKartsLeftBehind;
    for (int visit = 0; visit < kReturns; ++visit) {
        table.party.Enter(joe, Member(race::PlayerType::Player, "Joe"));
        Send(joe, "Joe", {static_cast<float>(visit), 0, 0});
        Send(table.ada, "Ada", {1, 0, 0});
        table.party.RunFrames(3);
        joe.MakeCurrent();
        Room().Disconnect();
        table.party.RunFrames(3);
    }
    table.party.RunFor(1);
    constexpr std::size_t kMost = spectator::SpectatorKartTracker::kMaxKartsLeftBehind + 1;
    EXPECT_EQ(table.Karts().size(), kMost);
    EXPECT_EQ(table.KartsInScene(), kMost);
    EXPECT_THAT(table.Karts(), testing::Contains(testing::Pair(ActorOf(table.ada), Kart("Ada", {1, 0, 0}))));
    EXPECT_THAT(table.Karts(), testing::Contains(testing::Pair(testing::_, Kart("Joe", {kReturns - 1.0f, 0, 0}))));
}

}  // namespace
}  // namespace tk::test
