/*
 * Drives RoomService in one process, without sockets or a real clock. The fixture is the service's
 * Transport: requests go in encoded through Received, and whatever the service sends back is
 * decoded into `heard` under the peer it was meant for, while peers it lets go are listed in
 * `dropped`. Time moves when a test adds to `now` or passes its own time, so budgets and timeouts
 * depend on no machine's speed. Tests clear `heard` before the step they judge, since it otherwise
 * keeps piling up.
 */
#include "services/rooms/RoomService.h"

#include <gtest/gtest.h>

namespace tk::services {
namespace {

/// Speaks to the service in raw requests, as a client that keeps to no rules could. Peers 1 to 3 share a room, in
/// which their actor numbers are their peer numbers.
class RoomServiceTest : public testing::Test, private Transport {
protected:
    // Peer 1 enters first, which makes it the master that the tests rely on. The greetings are
    // cleared, so a test starts with nothing heard and `now` at 0.06, after six sayings.
    RoomServiceTest() {
        Enter(1, wire::CreateRoom{"Den", 20, {}});
        Enter(2, wire::JoinRoom{"Den", {}});
        Enter(3, wire::JoinRoom{"Den", {}});
        heard.clear();
    }

    /// Each request comes a little later than the one before, as over a network, so that it is within the budget.
    void Say(PeerId peer, wire::Request request) {
        now += kSayingSeconds;
        service.Received(peer, wire::EncodeRequest(std::move(request)), now);
    }

    // Arrived follows the request, as from a device that has finished entering; a test that needs
    // a silent newcomer calls Connected and Say itself.
    void Enter(PeerId peer, wire::Request request) {
        service.Connected(peer, now);
        Say(peer, std::move(request));
        Say(peer, wire::Arrived{});
    }

    // Picks one kind of notice in the order it came. Looking up a peer that heard nothing adds an
    // empty entry for it, so tests that count the peers in `heard` do so without calling this
    // first.
    template <class Notice>
    std::vector<Notice> Heard(PeerId peer) {
        std::vector<Notice> notices;
        for (const wire::Notice& notice : heard[peer]) {
            if (const auto* wanted = std::get_if<Notice>(&notice)) notices.push_back(*wanted);
        }
        return notices;
    }

    // Built before `heard` and `dropped` and destroyed after them, so the service must not send or
    // drop from its constructor or destructor.
    RoomService service{*this};
    std::map<PeerId, std::vector<wire::Notice>> heard;
    double now = 0;  ///< The room clock of what is said.
    static constexpr double kSayingSeconds = 0.01;

private:
    void Send(PeerId peer, const Bytes& packet, Delivery) override {
        // A packet that does not decode throws here and fails the test.
        heard[peer].push_back(wire::DecodeNotice(packet).value());
    }
    void Drop(PeerId peer) override { dropped.push_back(peer); }

protected:
    std::vector<PeerId> dropped;
};

TEST_F(RoomServiceTest, OnlyTheMasterChangesWhatIsNotItsOwn) {
    // None of these is peer 2's own: the properties and the view are actor 3's, the rest is the
    // room's.
    const wire::Request requests[] = {
        wire::PlayerProperties{3, {{"PlayerName", "Mud"}}},
        wire::RoomProperties{{{"GameplayStartTime", 0.5}}},
        wire::RoomScene{"Menu"},
        wire::ViewOwner{3 * wire::kViewsPerActor + 1, 2},
    };
    for (const wire::Request& request : requests) {
        heard.clear();
        Say(2, request);
        EXPECT_TRUE(heard.empty()) << request.index();
        Say(1, request);
        // One entry for each peer that was told: all three, the master that asked included.
        EXPECT_EQ(heard.size(), 3u) << request.index();
    }
}

TEST_F(RoomServiceTest, NamesUpToTheirLimitReachTheOthersAndLongerOnesDoNot) {
    for (const std::size_t size : {wire::kMaxNameBytes, wire::kMaxNameBytes + 1}) {
        const bool fits = size <= wire::kMaxNameBytes;
        Say(2, wire::SetNickname{std::string(size, 'n')});
        // The scene comes from peer 1, because a scene from anyone but the master would be refused
        // whatever its length.
        Say(1, wire::RoomScene{std::string(size, 's')});
        EXPECT_EQ(Heard<wire::NicknameChanged>(3).size(), fits ? 1u : 0u) << size;
        EXPECT_EQ(Heard<wire::RoomScene>(3).size(), fits ? 1u : 0u) << size;
        heard.clear();
    }
}

TEST_F(RoomServiceTest, RefusalsAreLoggedInAFewLinesHoweverManyArrive) {
    // Well formed, but refused when peer 3 sends it, as it is not the master.
    const Bytes start = wire::EncodeRequest(wire::RoomProperties{{{"GameplayStartTime", 0.5}}});
    testing::internal::CaptureStderr();
    for (int second = 1; second <= 25; ++second) {  // from after what the fixture said
        for (const PeerId peer : {1, 2}) service.Received(peer, wire::EncodeRequest(wire::Ping{}), second);
        for (int i = 0; i < 100; ++i) service.Received(3, start, second);
        service.Tick(second);
    }
    const std::string log = testing::internal::GetCapturedStderr();

    // 25 rounds of 100 make 2500 refusals, yet three lines; the first accounts for the 100 of the
    // first second.
    EXPECT_EQ(std::ranges::count(log, '\n'), 3) << log;
    EXPECT_TRUE(log.starts_with("rooms: refused 100 requests")) << log;
    EXPECT_NE(log.find("the last from actor 3"), std::string::npos) << log;
}

TEST_F(RoomServiceTest, NobodyChoosesItsActorNumberOrSpeaksForTheService) {
    // Asks for the number that peer 1 already has; the sender checked below shows that it got 4.
    Enter(4, wire::JoinRoom{"Den", {.actor = 1}});
    Say(4, wire::RaiseEvent{200, {}, {}});
    Say(4, wire::RaiseEvent{100, {}, {}});

    const auto events = Heard<wire::EventRaised>(2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, 100);
    EXPECT_EQ(events[0].sender, 4);
}

TEST_F(RoomServiceTest, OtherRoomsAndOutsidersAreNotHeard) {
    Enter(8, wire::CreateRoom{"Attic", 20, {}});
    service.Connected(9, 0);
    // Peer 8 is in another room, 9 is connected but in none, and 10 never connected.
    for (const PeerId peer : {8, 9, 10}) {
        Say(peer, wire::RaiseEvent{1, {}, {Receivers::Actors, Delivery::Reliable, false, {1, 2, 3}}});
        Say(peer, wire::PlayerProperties{2, {{"Key", 1}}});
        service.Received(peer, Bytes{255, 255}, 0);
    }
    // Already in the Attic, it asks for the Den and then disconnects; the Den must hear of
    // neither.
    Say(8, wire::JoinRoom{"Den", {}});
    service.Disconnected(8);

    for (const PeerId peer : {1, 2, 3}) EXPECT_TRUE(heard[peer].empty());
}

TEST_F(RoomServiceTest, AFloodIsBoundedAndALateJoinerStillGetsTheNewest) {
    const std::string ballast(1000, 'x');
    // With the three sayings a round takes 0.13 s. Each store is offered 600 entries of over 1000
    // bytes.
    for (int i = 0; i < 600; ++i, now += 0.1) {  // slowly enough that the flood is not held back
        Say(2, wire::PlayerProperties{2, {{std::to_string(i), ballast}}});
        Say(1, wire::RoomProperties{{{std::to_string(i), ballast}}});
        Say(2, wire::CallMethod{-1, "Flood", {i, ballast}, CallTarget::OthersBuffered});
    }
    for (int view = 1; view < 1100; ++view) Say(1, wire::ViewOwner{-view, 2});

    Enter(4, wire::JoinRoom{"Den", {}});

    const wire::Joined joined = Heard<wire::Joined>(4).at(0);
    EXPECT_LE(wire::EncodedSize(joined.properties), HostedRoom::kMaxPropertyBytes);
    EXPECT_LE(wire::EncodedSize(joined.players.at(1).properties), HostedRoom::kMaxPropertyBytes);
    EXPECT_EQ(joined.owners.size(), HostedRoom::kMaxOwnedViews);
    const auto calls = Heard<wire::MethodCalled>(4);
    ASSERT_FALSE(calls.empty());
    EXPECT_LE(calls.size() * ballast.size(), HostedRoom::kMaxHistoryBytes);
    // The last call made, number 599, is still there, so it is older ones that give way.
    EXPECT_EQ(calls.back().call.arguments[0], Value(599));
}

// A member sends 300 requests a frame, of each kind that reaches others, beside a racer sending its pose every
// frame. The racer is never held back; the flooder's requests reach the others within its budget, and it is let go.
TEST_F(RoomServiceTest, AFlooderIsHeldToItsBudgetWhateverItSendsAndARacerIsNot) {
    constexpr double kFrame = 1.0 / 60, kSeconds = 3;
    const std::string ballast(200, 'x');
    const wire::Request floods[] = {
        wire::RaiseEvent{7, ballast, {Receivers::All}},
        wire::RaiseEvent{7, ballast, {Receivers::Others, Delivery::Unreliable, true}},
        wire::CallMethod{-1, "Flood", {ballast}, CallTarget::AllBufferedViaServer},
        wire::PlayerProperties{2, {{"Flood", ballast}}},
        wire::SetNickname{std::string(wire::kMaxNameBytes, 'x')},
        wire::RaiseEvent{0, {}, {Receivers::Actors, Delivery::Reliable, false, {1}}},
    };
    const wire::Request pose = wire::RaiseEvent{1, std::string(60, 'p'), {Receivers::Others, Delivery::Unreliable}};
    PeerId first = 100;
    for (const wire::Request& flood : floods) {
        SCOPED_TRACE(flood.index());
        // New peers and a new room for each flood, so that `dropped` counts only this flooder. The
        // order of entry makes the master actor 1 and the flooder actor 2, the numbers that the
        // floods name.
        const PeerId master = first, flooder = first + 1, racer = first + 2;
        first += 10;
        Enter(master, wire::CreateRoom{std::to_string(master), 20, {}});
        const double connected = now;
        Enter(flooder, wire::JoinRoom{std::to_string(master), {}});
        Enter(racer, wire::JoinRoom{std::to_string(master), {}});
        heard.clear();

        int frames = 0;
        for (const double end = now + kSeconds; now < end; now += kFrame, ++frames) {
            const auto say = [&](PeerId peer, const wire::Request& request) {
                // Bypasses Say, which would move the clock: all 300 requests of a frame come at
                // the same moment.
                service.Received(peer, wire::EncodeRequest(request), now);
            };
            say(master, wire::Ping{});
            say(racer, pose);
            for (int i = 0; i < 300 && !std::ranges::count(dropped, flooder); ++i) say(flooder, flood);
            service.Tick(now);
        }

        const auto& toMaster = heard[master];
        const auto poses = std::ranges::count_if(toMaster, [](const wire::Notice& notice) {
            const auto* event = std::get_if<wire::EventRaised>(&notice);
            return event && event->code == 1;
        });
        // A request is charged its encoded size plus a fixed cost, so tiny ones are not nearly
        // free.
        const double cost = static_cast<double>(wire::EncodeRequest(flood).size() + RoomService::kRequestCostBytes);
        const double budget = RoomService::kSendBytesPerSecond * (now - connected);
        EXPECT_EQ(poses, frames);
        // Every flood is addressed so as to reach the master, so what it heard besides poses
        // measures what got through. The budget runs from the flooder's connection, about 3.04 s,
        // with ten requests of slack.
        EXPECT_LE(static_cast<double>(toMaster.size() - poses) * cost, budget + 10 * cost);
        EXPECT_EQ(std::ranges::count(dropped, flooder), 1);
    }
}

TEST_F(RoomServiceTest, ANewcomerThatSaysNothingCannotListenUnseen) {
    service.Connected(4, 0);
    Say(4, wire::JoinRoom{"Den", {}});

    // Peer 4 never says Arrived; by three seconds the others must have been told of it all the
    // same, and once.
    service.Tick(3);

    EXPECT_EQ(Heard<wire::PlayerEntered>(1).size(), 1u);
}

}  // namespace
}  // namespace tk::services
