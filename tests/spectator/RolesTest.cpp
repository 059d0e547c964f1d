#include "race/flow/GameplayReadyButtonSync.h"
#include "race/lobby/NetworkManager.h"
#include "race/protocol/RaceProperties.h"
#include "spectator/guide/StartTutorial.h"
#include "support/Party.h"

namespace tk::test {
namespace {

using race::PlayerType;

Properties Member(PlayerType type, const std::string& name) {
    return {{race::PROP_PLAYER_TYPE, static_cast<int>(type)}, {race::PROP_PLAYER_NAME, name}};
}

void Write(Phone& phone, const Properties& changes) {
    phone.MakeCurrent();
    Room().SetLocalProperties(changes);
}

void FinishGuide(Phone& phone, spectator::StartTutorial& guide) {
    phone.MakeCurrent();
    guide.GuideComplete();
}

// Max, a spectator, makes himself the host to be left out of the count of those still in the guide; Ben, a racer,
// makes himself a spectator, as a number and as a word, to hold everybody back. Neither changes what anyone counts.
TEST(Roles, AMemberIsWhatItJoinedAsWhateverItWritesAboutItselfLater) {
    Party party;
    Phone& ada = party.Join(Member(PlayerType::Host, "Ada"));
    auto& readyCheck =
        ada.Add<race::GameplayReadyButtonSync>([](auto& check) { check.includeSpectatorsInReadyCheck = false; });
    Phone& ben = party.Join(Member(PlayerType::Player, "Ben"));
    Phone& max = party.Join(Member(PlayerType::Spectator, "Max"));
    auto& maxsGuide = max.Add<spectator::StartTutorial>();
    party.RunFor(0.5f);
    Write(max, {{race::PROP_PLAYER_TYPE, static_cast<int>(PlayerType::Host)}});
    Write(ben, {{race::PROP_PLAYER_TYPE, static_cast<int>(PlayerType::Spectator)}});
    party.RunFor(0.5f);

    // Sam comes after, and finds the room as they have written it.
    Phone& sam = party.Join(Member(PlayerType::Spectator, "Sam"));
    auto& lobby = sam.Add<race::NetworkManager>();
    auto& samsGuide = sam.Add<spectator::StartTutorial>();
    party.RunFor(0.5f);
    Write(ben, {{race::PROP_PLAYER_TYPE, std::string("2")}});
    Write(ben, {{race::PROP_SPEC_READY, true}});
    party.RunFor(0.5f);
    EXPECT_EQ(lobby.SpectatorCount, 2);
    EXPECT_EQ(readyCheck.totalConsideredPlayers, 2);
    for (Phone* phone : {&ben, &max, &sam}) {
        phone->MakeCurrent();
        EXPECT_TRUE(race::IsRacer(*Room().FindPlayer(1))) << "Ada";
        EXPECT_TRUE(race::IsRacer(*Room().FindPlayer(2))) << "Ben";
        EXPECT_TRUE(race::IsSpectator(*Room().FindPlayer(3))) << "Max";
    }

    FinishGuide(sam, samsGuide);
    party.RunFor(0.5f);
    EXPECT_EQ(lobby.ReadySpectatorCount, 1);
    EXPECT_FALSE(lobby.AllSpecReady);
    EXPECT_FALSE(sam.Logged("All spectators completed guide"));
    EXPECT_TRUE(sam.Logged("GuideReady spectators: 1/2"));
    FinishGuide(max, maxsGuide);
    party.RunFor(0.5f);
    EXPECT_TRUE(sam.Logged("All spectators completed guide"));
    EXPECT_EQ(lobby.ReadySpectatorCount, 2);
}

}  // namespace
}  // namespace tk::test
