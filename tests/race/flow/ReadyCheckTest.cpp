/*
 * Seats several simulated phones in one room and checks when the start of the race is logged on
 * each. Sit joins a phone with a player type, gives it a ready check and runs the party briefly so
 * that the join can settle. The Seat it returns presses the buttons and counts the starts, while
 * the party moves time for all phones together.
 */
#include "race/flow/GameplayReadyButtonSync.h"
#include "race/protocol/RaceProperties.h"
#include "support/Party.h"

namespace tk::race {
namespace {

class ReadyCheck : public testing::Test {
protected:
    struct Seat {
        test::Phone& phone;
        GameplayReadyButtonSync& check;

        void Press(bool ready) const {
            // Room access goes through the current phone, so a seat must switch to its own before
            // it presses.
            phone.MakeCurrent();
            ready ? check.OnReadyButtonPressed() : check.OnUnreadyButtonPressed();
        }
        int Starts() const { return phone.CountLogged("START GAMEPLAY NOW"); }
    };

    Seat Sit(int playerType, bool countsSpectators = true) {
        test::Phone& phone = party.Join({{"PlayerType", playerType}});
        auto& check = phone.Add<GameplayReadyButtonSync>();
        check.includeSpectatorsInReadyCheck = countsSpectators;
        party.RunFor(0.1f);
        return {phone, check};
    }

    test::Party party;
};

TEST_F(ReadyCheck, EverybodyStartsOnceASecondAfterTheLastIsReady) {
    const Seat host = Sit(0), fan = Sit(2);
    fan.Press(true);
    fan.Press(false);
    party.RunFor(0.1f);
    host.Press(true);
    party.RunFor(3);
    EXPECT_EQ(host.Starts(), 0);

    fan.Press(true);
    party.RunFor(0.5f);
    // Once the second is running, neither taking back nor pressing again may stop or restart it:
    // nothing at 0.9 s, both started by 1.3 s.
    fan.Press(false);
    host.Press(true);
    party.RunFor(0.4f);
    EXPECT_EQ(host.Starts() + fan.Starts(), 0);
    party.RunFor(0.4f);
    EXPECT_EQ(host.Starts(), 1);
    EXPECT_EQ(fan.Starts(), 1);
    EXPECT_EQ(host.phone.CountLogged("ALL READY"), 1);
    // A player who joins after the start begins at once.
    EXPECT_EQ(Sit(1).Starts(), 1);
}

TEST_F(ReadyCheck, SpectatorsCanBeLeftOutButNeverStartARaceAlone) {
    const Seat fan = Sit(2, false);
    fan.Press(true);
    party.RunFor(2);
    EXPECT_EQ(fan.Starts(), 0);
    fan.Press(false);
    // The fan's missing readiness does not hold the player back, and the fan's phone starts along
    // with the race.
    Sit(1, false).Press(true);
    party.RunFor(2);
    EXPECT_EQ(fan.Starts(), 1);
}

TEST_F(ReadyCheck, OnlyTheMasterFixesTheStartAndANewMasterFinishesTheCheck) {
    const Seat host = Sit(0), player = Sit(1), fan = Sit(2);
    player.Press(true);
    fan.Press(true);

    // A member that keeps to no rules names a start moment, and leaves.
    services::MemoryNetwork::Connector door(party.network);
    auto rogue = door.Connect();
    const auto say = [&](wire::Request request) {
        rogue->Send(wire::EncodeRequest(std::move(request)), Delivery::Reliable);
    };
    party.RunFrames();
    say(wire::JoinRoom{test::Party::kRoom, {}});
    party.RunFrames();
    say(wire::RoomProperties{{{PROP_ROOM_START_TIME, party.network.Now()}}});
    player.phone.MakeCurrent();
    Room().SetRoomProperties({{PROP_ROOM_START_TIME, party.network.Now()}});
    party.RunFrames();
    rogue.reset();
    party.RunFor(2);
    // The host has not pressed, so no start is due and both named moments must be gone. Once the
    // host leaves, the two who remain are both ready.
    for (const Seat& seat : {host, player, fan}) {
        seat.phone.MakeCurrent();
        EXPECT_TRUE(Room().RoomProperty(PROP_ROOM_START_TIME).IsEmpty());
        EXPECT_EQ(seat.Starts(), 0);
    }

    host.phone.MakeCurrent();
    Room().Disconnect();
    party.RunFor(2);
    EXPECT_EQ(player.Starts(), 1);
    EXPECT_EQ(fan.Starts(), 1);
}

}  // namespace
}  // namespace tk::race
