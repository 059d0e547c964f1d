#include "race/flow/GameplayReadyButtonSync.h"
#include "support/Party.h"

namespace tk::race {
namespace {

class ReadyCheck : public testing::Test {
protected:
    struct Seat {
        test::Phone& phone;
        GameplayReadyButtonSync& check;

        void Press(bool ready) const {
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
    fan.Press(false);
    host.Press(true);
    party.RunFor(0.4f);
    EXPECT_EQ(host.Starts() + fan.Starts(), 0);
    party.RunFor(0.4f);
    EXPECT_EQ(host.Starts(), 1);
    EXPECT_EQ(fan.Starts(), 1);
    EXPECT_EQ(host.phone.CountLogged("ALL READY"), 1);
    EXPECT_EQ(Sit(1).Starts(), 1);
}

TEST_F(ReadyCheck, SpectatorsCanBeLeftOutButNeverStartARaceAlone) {
    const Seat fan = Sit(2, false);
    fan.Press(true);
    party.RunFor(2);
    EXPECT_EQ(fan.Starts(), 0);
    fan.Press(false);
    Sit(1, false).Press(true);
    party.RunFor(2);
    EXPECT_EQ(fan.Starts(), 1);
}

TEST_F(ReadyCheck, ANewMasterFinishesTheCheck) {
    const Seat host = Sit(0), player = Sit(1);
    player.Press(true);
    host.phone.MakeCurrent();
    Room().Disconnect();
    party.RunFor(2);
    EXPECT_EQ(player.Starts(), 1);
}

}  // namespace
}  // namespace tk::race
