/*
 * Plays whole multiplayer races on scripted devices and judges them by the texts, logs and game
 * state each device ends up with. The fixture brings a host, a player and two spectators as far as
 * the race; its tests then run the shared gift-and-rocks script, disturb the race in their own way
 * and wait for the racers to finish. Script commands act on the selected device, which "on",
 * Select and EnterRoom change, so the order of these calls matters.
 */
#include "playtest/Races.h"
#include "support/Phone.h"

namespace tk::playtest {
namespace {

constexpr char kPoorLink[] = "50 20 10";
// Names no device itself: it runs on whichever one is selected, so callers put an "on" line before
// it or run it right after EnterRoom.
constexpr char kFindTheMap[] = R"(until text "Find the picture" 10
                                  look MapPrint
                                  press Next
                                  press Next
                                  press Next
                                  press Done)";

/// A host, a player and two spectators on poor links, from the menu up to the racers' GO.
class WholeRace : public testing::Test {
protected:
    void SetUp() override {
        EnterRoom(test, "host", "Host", kPoorLink);
        EnterRoom(test, "player", "Player", kPoorLink);
        for (const char* name : {"sam", "zoe"}) EnterRoom(test, name, "Spectator", kPoorLink);
        OpenRace(test, {"host", "player", "sam", "zoe"});
        // Both racers are set driving before the spectators begin their search, which goes on
        // while the karts move.
        test.Run("on host\ndrive on\non player\ndrive on");
        for (const char* name : {"sam", "zoe"}) test.Run(fmt::format("on {}\n{}", name, kFindTheMap));
        // The two share the eggs, but sam alone picks up both tools. The gift and the rocks below
        // depend on that: sam gives the hammer away and keeps the shovel.
        test.Run(R"(on sam
                    look Egg1
                    look HammerPickup
                    look Egg2
                    look ShovelPickup
                    look MapPrint
                    on zoe
                    look Egg3
                    look MapPrint)");
    }

    // The gift takes three confirmations in order: sam offers, zoe accepts, sam confirms, and only
    // then does zoe own a hammer to equip. Each spectator then equips one robot at the rocks, and
    // sam's last Deploy sets them to work. The racer plays no part in the script; it only names
    // the device whose cheer bar is read.
    void GiveAGiftCheerAndClearTheRocks(const std::string& racer) {
        test.Run(R"(on sam
                    wait 1
                    press GiftHammer
                    press Receiver
                    on zoe
                    until text "Receive Hammer from sam?" 4
                    press Confirm
                    on sam
                    press Confirm
                    on zoe
                    until log "Gift received: +1 Hammer" 4

                    until text "The road is blocked" 90
                    wait 0.5
                    look Rocks
                    press Deploy
                    look RocksRobot1
                    press Equip
                    press Hammer
                    on sam
                    wait 1
                    look Rocks
                    press Deploy
                    look RocksRobot2
                    press Equip
                    press Shovel
                    look Rocks
                    press Deploy
                    until text "The road is clear" 30
                    press Cheer
                    press Cheer
                    wait 1)");
        // GameManager::instance is read for the selected device, so the selection has to come
        // first.
        test.Select(racer);
        EXPECT_GT(race::GameManager::instance->CheerBar->FillAmount(), 0);
    }

    void ExpectToFinish(const std::string& racer) {
        test.Run(fmt::format("on {}\nuntil text Finished! 300", racer));
        // The "on" line above has left this racer selected, so this is its own log.
        const test::LogRecord record{test.Selected().log};
        for (const char* deed : {"question answered rightly", "purchase done", "lap :2"}) {
            EXPECT_TRUE(record.Logged(deed)) << racer << ": " << deed;
        }
        EXPECT_EQ(record.CountLogged("error: "), 0) << racer;
    }

    Playtest test{{}};
};

TEST_F(WholeRace, RunsFromTheMenuToTheCelebration) {
    GiveAGiftCheerAndClearTheRocks("host");
    ExpectToFinish("host");
    ExpectToFinish("player");
}

TEST_F(WholeRace, GoesOnWhenTheHostDropsOut) {
    test.Run("on host\nquit");
    // The cheer is read on the player, since the host's device has quit.
    GiveAGiftCheerAndClearTheRocks("player");
    ExpectToFinish("player");
}

TEST_F(WholeRace, TakesInLateJoiners) {
    GiveAGiftCheerAndClearTheRocks("player");
    EnterRoom(test, "lateRacer", "Player", kPoorLink);
    // No "on" is needed: EnterRoom leaves the new device selected.
    test.Run("drive on");
    EnterRoom(test, "lateFan", "Spectator", kPoorLink);
    test.Run(kFindTheMap);
    // Still on lateFan, who has to see the other latecomer by name.
    test.Run("until text lateRacer 40");
    for (const char* racer : {"host", "player", "lateRacer"}) ExpectToFinish(racer);
}

TEST_F(WholeRace, LetsOneRacerRestart) {
    GiveAGiftCheerAndClearTheRocks("host");
    test.Run("on player\npress Restart\nuntil log \"Scene GameNetwork\" 1");
    ExpectToFinish("host");
    ExpectToFinish("player");
}

TEST(FullRoom, TwentyDevicesFinishARace) {
    Playtest test({});
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        EnterRoom(test, names.emplace_back(fmt::format("child{}", i)),
                  i == 0   ? "Host"
                  : i < 14 ? "Player"
                           : "Spectator");
    }
    OpenRace(test, names);
    for (int i = 0; i < 20; ++i) test.Run(fmt::format("on {}\n{}", names[i], i < 14 ? "drive on" : kFindTheMap));
    // Racers are awaited one after another, and all fourteen have ended before any log is judged.
    // Device 0 hosts, 1 to 13 play and 14 to 19 watch.
    for (int i = 0; i < 14; ++i) test.Run(fmt::format("on {}\nuntil log \"game end\" 300", names[i]));
    for (int i = 0; i < 20; ++i) {
        test.Select(names[i]);
        const test::LogRecord record{test.Selected().log};
        EXPECT_EQ(record.CountLogged("error: "), 0) << names[i];
        if (i < 14) {
            EXPECT_TRUE(record.Logged("lap :2")) << names[i];
            EXPECT_TRUE(race::GameManager::instance->confettiCelebration->IsActive()) << names[i];
        }
    }
}

}  // namespace
}  // namespace tk::playtest
