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

TEST(SpectatorKartTracker, TakesAPoseOnlyFromTheRacerItNames) {
    Party party;
    Phone& ada = party.Join(Member(race::PlayerType::Host, "Ada"));
    Phone& ben = party.Join(Member(race::PlayerType::Player, "Ben"));
    Phone& eve = party.Join(Member(race::PlayerType::Spectator, "Eve"));
    Phone& sam = party.Join(Member(race::PlayerType::Spectator, "Sam"));
    const auto& tracker = sam.Add<spectator::SpectatorKartTracker>([](spectator::SpectatorKartTracker& karts) {
        karts.kartTemplate = [](Scene& scene) -> SceneObject& {
            SceneObject& kart = scene.Create("RemoteKart");
            kart.Add<race::ARKartFollower>();
            return kart;
        };
    });
    party.RunFrames(3);
    const std::size_t logged = sam.log.size();

    // Every frame for a second, each sends its own pose and speaks for someone else; Eve has no kart at all. Ben also
    // makes up a hundred racers a frame.
    for (int frame = 0; frame < 60; ++frame) {
        Send(ada, "Ada", {1, 0, 0});
        Send(ben, "Ben", {2, 0, 0});
        Send(ben, "Ada", {50, 0, 0});
        Send(eve, "Eve", {3, 0, 0});
        Send(eve, "Ben", {50, 0, 0});
        for (int made = 0; made < 100; ++made) Send(ben, fmt::format("Racer{}", frame * 100 + made), {});
        party.RunFrames();
    }
    party.RunFor(1);
    std::map<std::string, Vec3> karts;
    for (const auto& [name, follower] : tracker.trackedKarts) karts[name] = follower->transform().Position();
    EXPECT_THAT(karts, testing::ElementsAre(testing::Pair("Ada", IsNear(Vec3{1, 0.01f, 0}, 0.01f)),
                                            testing::Pair("Ben", IsNear(Vec3{2, 0.01f, 0}, 0.01f))));
    EXPECT_LT(sam.log.size(), logged + 10);
}

}  // namespace
}  // namespace tk::test
