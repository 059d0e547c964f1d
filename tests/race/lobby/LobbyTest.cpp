/*
 * Tests the lobby in two ways: as a whole scene worked through scripted taps and typing, and as
 * bare managers on the phones of a party. Room(), Prefs() and NetworkManager::Instance speak for
 * one phone at a time, so the fixture makes a phone current before it writes or leaves. A change
 * needs a few frames to reach the others, which is why the helpers run the whole party. The
 * release of the race is followed through the log of each phone.
 */
#include "playtest/Playtest.h"
#include "race/lobby/NetworkManager.h"
#include "race/lobby/PlayerManager.h"
#include "support/Party.h"

namespace tk::race {
namespace {

using test::Phone;

// Logged by a phone when the release reaches it, so counting this line tells how often that phone
// was released.
constexpr char kHeardEvent100[] = "EVENT_30SEC_PASSED received";

TEST(Lobby, TheTwentyFirstDeviceIsToldThatTheRoomIsFull) {
    playtest::Playtest test({});
    test.Run("device host Lobby\n press Next\n type Room Den\n press Done\n until log Joined 1");
    // The host takes one of the 20 places, so devices 2 to 20 fill the room and the 21st is turned
    // away.
    for (int number = 2; number <= 21; ++number) {
        test.Run(
            // The host's name, with the blanks that a thumb leaves around it.
            fmt::format(R"(device d{} Lobby
                           choose Role Player
                           press Next
                           type Room "  Den "
                           press Done)",
                        number));
    }
    // Goes on with d21, the device opened last. Once d7 has left, d21 gets in as Player20: 19
    // racers were named before it, and the number that d7 gave up is not handed out again.
    test.Run(R"(until text "The room is full" 1
                on host
                until text "Players: 20" 1
                on d7
                quit
                on d21
                press Done
                until text "joined as: Player20" 1)");
}

TEST(Lobby, StoresTheRoleAndWipesThePreferencesOnlyOnTheFirstVisit) {
    playtest::Playtest test({});
    test.Start("phone");
    // Written before the lobby first loads, so its absence at the end shows the wipe. The role and
    // name, stored during that first visit, have to outlive the second load.
    Prefs().SetInt("maxtools", 1);
    test.device().LoadScene("Lobby");
    test.Run("wait 0.1\n choose Role Spectator\n press Next\n press Done\n press Home");
    test.device().LoadScene("Lobby");
    test.Run("wait 0.1");

    EXPECT_FALSE(Prefs().HasKey("maxtools"));
    EXPECT_FALSE(Prefs().HasKey("level"));
    EXPECT_EQ(Prefs().GetInt("playertype"), 1);
    EXPECT_EQ(Prefs().GetString("PlayerNameLocal"), "Spectator");
    EXPECT_EQ(NetworkManager::Instance->spectatorNameInputField->Text(), "Spectator");
}

class LobbyRoomTest : public testing::Test {
protected:
    // The managers are added before the phone enters the room, so they are there for everything
    // that happens on entry. The properties come by value because the type is added to them.
    Phone& Join(Value type, Properties properties = {}) {
        Phone& phone = party.AddPhone();
        phone.Add<NetworkManager>();
        phone.Add<PlayerManager>();
        properties[PROP_PLAYER_TYPE] = std::move(type);
        return party.Enter(phone, properties);
    }
    // Two frames let the new value reach the other phones and their managers react to it.
    void Write(Phone& phone, const char* key, Value value) {
        phone.MakeCurrent();
        Room().SetLocalProperties({{key, std::move(value)}});
        party.RunFrames(2);
    }
    void Leave(Phone& phone) {
        phone.MakeCurrent();
        Room().Disconnect();
        party.RunFrames(2);
    }

    test::Party party;
    // Has to stand below party, which Join uses. Joining before any test body runs makes this
    // phone the first in the room and thus its master.
    Phone& host = Join(PlayerType::Host);
};

TEST_F(LobbyRoomTest, TheMasterNamesNewcomers) {
    const Properties following{{PROP_TARGET_PLAYER, "Player1"}};
    const struct {
        Value type;
        Properties properties;
        const char* name;
    } cases[] = {
        {PlayerType::Player, {}, "Player1"},
        {PlayerType::Spectator, following, "Player1Spec1"},
        {PlayerType::Spectator, following, "Player1Spec2"},
        {PlayerType::Spectator, {}, ""},
        {PlayerType::Player, {}, "Player2"},
        {PlayerType::Host, {}, "Host"},
        {7, {}, "Unnamed"},
    };
    // Each phone leaves before the next joins, yet the second racer becomes Player2 and the second
    // follower Player1Spec2: the counts go on when members leave. Following Player1 also works
    // after that racer has gone.
    for (const auto& c : cases) {
        Phone& phone = Join(c.type, c.properties);
        EXPECT_EQ(Room().LocalPlayer().Property(PROP_PLAYER_NAME).ToText(), c.name);
        Leave(phone);
    }
}

// A member that keeps coming back, each time following a racer it has made up, fills no book on the master's device.
TEST_F(LobbyRoomTest, SpectatorsAreCountedForSoManyRacersAndNoMore) {
    const auto follow = [&](const std::string& racer) {
        Phone& phone = Join(PlayerType::Spectator, {{PROP_TARGET_PLAYER, racer}});
        std::string name = Room().LocalPlayer().Property(PROP_PLAYER_NAME).ToText();
        Leave(phone);
        return name;
    };
    EXPECT_EQ(follow("Host"), "HostSpec1");
    // Host already fills one place in the count, so the loop starts at 1 and adds one racer fewer
    // than the limit. With a limit of 3 it would be Host, Racer1 and Racer2.
    for (std::size_t made = 1; made < PlayerManager::kMaxCountedRacers; ++made) follow(fmt::format("Racer{}", made));
    for (const char* racer : {"Host", "Racer1"}) EXPECT_EQ(follow(racer), std::string(racer) + "Spec2");
    Phone& racer = Join(PlayerType::Player);
    const std::string lateRacer = Room().LocalPlayer().Property(PROP_PLAYER_NAME).ToText();
    Leave(racer);
    // Once the count is full, a newcomer gets no entry, not even a racer the master has named
    // itself, so each of its followers is Spec1. Racers already counted go on to Spec2.
    for (const std::string& uncounted : {std::string("Nobody"), lateRacer}) {
        for (int twice = 0; twice < 2; ++twice) EXPECT_EQ(follow(uncounted), uncounted + "Spec1");
    }
}

TEST_F(LobbyRoomTest, CountsEveryFormOfSpectator) {
    // The total of 4 fits the first four forms: the number 2 in either integer type, the exact
    // word and the text "2". Lower case, a float, another number and no value do not count.
    for (const Value& type : Values{2, std::uint8_t{2}, "Spectator", "2", "spectator", 2.0f, 1, Value()}) Join(type);
    EXPECT_EQ(NetworkManager::Instance->SpectatorCount, 4);
}

TEST_F(LobbyRoomTest, TheRaceIsReleasedThirtySecondsAfterTheLastSpectatorIsReady) {
    Phone& first = Join(PlayerType::Spectator);
    Phone& second = Join(PlayerType::Spectator);
    Write(first, PROP_SPEC_READY, true);
    // A number is not accepted as ready, only a true Boolean, so the wait must not start here.
    Write(second, PROP_SPEC_READY, 1);
    // The final counts of one for each phone show that this event, raised by hand, released
    // nobody.
    Room().Raise(ThirtySecondsPassed{});
    party.RunFor(31);
    EXPECT_FALSE(NetworkManager::Instance->AllSpecReady);

    Write(second, PROP_SPEC_READY, true);
    // Saying ready twice must not lead to a second release.
    Write(second, PROP_SPEC_READY, true);
    EXPECT_TRUE(NetworkManager::Instance->AllSpecReady);
    party.RunFor(29.8f);
    EXPECT_FALSE(host.Logged(kHeardEvent100));
    party.RunFor(1);
    for (const Phone* phone : {&host, &first, &second}) EXPECT_EQ(phone->CountLogged(kHeardEvent100), 1);
}

TEST_F(LobbyRoomTest, ANewMasterTakesOverTheWait) {
    Phone& racer = Join(PlayerType::Player);
    Write(Join(PlayerType::Spectator), PROP_SPEC_READY, true);
    party.RunFor(10);
    Leave(host);
    // Long enough for a whole new wait, so the test holds whether the new master carries on from
    // the 10 s or starts again.
    party.RunFor(31);
    EXPECT_EQ(racer.CountLogged(kHeardEvent100), 1);
}

TEST_F(LobbyRoomTest, WhoeverOpensTheRaceLaterIsReleasedOnItsOwn) {
    Phone& spectator = Join(PlayerType::Spectator);
    Write(spectator, PROP_SPEC_READY, true);
    party.RunFor(31);

    Phone& lateRacer = Join(PlayerType::Player);
    // Writing false here marks the phone as having opened the race anew, which is what earns the
    // late racer its own release.
    Write(lateRacer, PROP_PLAYER_READY, false);
    Write(spectator, PROP_PLAYER_READY, false);
    party.RunFor(31);
    EXPECT_EQ(lateRacer.CountLogged(kHeardEvent100), 1);
    EXPECT_EQ(spectator.CountLogged(kHeardEvent100), 1) << "a restarted spectator has to place the map again";

    Write(spectator, PROP_SPEC_READY, true);
    party.RunFor(31);
    EXPECT_EQ(spectator.CountLogged(kHeardEvent100), 2);
    // The later releases go to the phone concerned and not to the room, so the host still has just
    // the first.
    EXPECT_EQ(host.CountLogged(kHeardEvent100), 1);
}

}  // namespace
}  // namespace tk::race
