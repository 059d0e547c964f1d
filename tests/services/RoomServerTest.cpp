#include "services/rooms/RoomServer.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include "backends/enet/EnetConnector.h"
#include "platform/room/RoomConnection.h"
#include "support/Patience.h"

// Careless and hostile devices beside honest ones, through real sockets on loopback. The waits are generous: they
// tell being let in from being kept out, not how quickly; tallykart-bench measures that.
namespace tk::services {
namespace {

using Clock = std::chrono::steady_clock;

using test::kPatienceSeconds;

constexpr std::size_t kChannels = 2;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
void Rest() { std::this_thread::sleep_for(std::chrono::microseconds(500)); }

ENetAddress Loopback(std::uint16_t port, const char* host = "127.0.0.1") {
    ENetAddress address{};
    enet_address_set_host(&address, host);
    address.port = port;
    return address;
}

RoomConnection Connect(std::uint16_t port) {
    RoomConnection connection(backends::EnetConnector("127.0.0.1", port).Connect());
    for (const auto start = Clock::now(); !connection.IsEstablished() && Since(start) < kPatienceSeconds; Rest()) {
        connection.Pump();
    }
    return connection;
}

template <class Notice>
std::optional<Notice> AwaitNotice(RoomConnection& connection) {
    for (const auto start = Clock::now(); Since(start) < kPatienceSeconds; Rest()) {
        connection.Pump();
        while (auto notice = connection.NextNotice()) {
            if (auto* wanted = std::get_if<Notice>(&*notice)) return std::move(*wanted);
        }
    }
    return std::nullopt;
}

/// Whether an honest device gets into a room of its own within the patience of a child.
bool NewcomerGetsIn(std::uint16_t port) {
    RoomConnection newcomer = Connect(port);
    return newcomer.IsEstablished() && newcomer.Send(wire::CreateRoom{"Newcomer", 20}) &&
           AwaitNotice<wire::Joined>(newcomer).has_value();
}

TEST(RoomServer, HandshakesThatAreNeverFinishedLeaveRoomForANewcomer) {
    constexpr int kBursts = 12, kBurst = 128;  // more than the server has seats
    const RoomServer server("127.0.0.1", 0);
    const ENetAddress address = Loopback(server.Port());
    ENetHost* flood = enet_host_create(nullptr, kBursts * kBurst, kChannels, 0, 0);
    for (int burst = 0; burst < kBursts; ++burst) {
        for (int i = 0; i < kBurst; ++i) enet_host_connect(flood, &address, kChannels, wire::kVersion);
        enet_host_flush(flood);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    EXPECT_TRUE(NewcomerGetsIn(server.Port()));
    enet_host_destroy(flood);
}

TEST(RoomServer, ConnectionsThatJoinNoRoomDoNotKeepANewcomerOut) {
    constexpr std::size_t kIdle = 300;
    const RoomServer server("127.0.0.1", 0);
    const ENetAddress own = Loopback(0, "127.0.0.2"), address = Loopback(server.Port());
    ENetHost* idle = enet_host_create(&own, kIdle, kChannels, 0, 0);
    for (std::size_t i = 0; i < kIdle; ++i) enet_host_connect(idle, &address, kChannels, wire::kVersion);
    std::atomic<int> connected = 0;
    std::jthread keepAlive([&](const std::stop_token& stop) {
        const Bytes ping = wire::EncodeRequest(wire::Ping{});
        for (ENetEvent event; !stop.stop_requested();) {
            while (enet_host_service(idle, &event, 1) > 0) {
                if (event.type == ENET_EVENT_TYPE_CONNECT) ++connected;
                if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            }
            enet_host_broadcast(idle, 1, enet_packet_create(ping.data(), ping.size(), 0));
        }
    });
    for (const auto start = Clock::now(); connected < 256 && Since(start) < kPatienceSeconds;) Rest();

    EXPECT_TRUE(NewcomerGetsIn(server.Port()));
    keepAlive = {};
    enet_host_destroy(idle);
}

// The joiners take their history while the owner goes on talking; what it says comes after the whole history.
TEST(RoomServer, LateJoinersGetTheWholeHistoryInOrderBeforeWhatFollows) {
    constexpr int kCalls = 3000;
    const RoomServer server("127.0.0.1", 0);
    RoomConnection owner = Connect(server.Port());
    owner.Send(wire::CreateRoom{"Den", 20});
    ASSERT_TRUE(AwaitNotice<wire::Joined>(owner));
    for (int i = 0; i < kCalls; ++i) {
        owner.Send(wire::CallMethod{-1, "RPC_SubCleared", {i, 0}, CallTarget::OthersBuffered});
        if (i % 100 == 0) owner.Pump();
    }

    // They ask, and then read nothing until the owner has spoken, so that most of the history still waits.
    std::array joiners{Connect(server.Port()), Connect(server.Port()), Connect(server.Port())};
    for (RoomConnection& joiner : joiners) {
        joiner.Send(wire::JoinRoom{"Den"});
        joiner.Send(wire::Arrived{});
    }
    for (std::size_t i = 0; i < joiners.size(); ++i) ASSERT_TRUE(AwaitNotice<wire::PlayerEntered>(owner));
    owner.Send(wire::RaiseEvent{3, "after", {Receivers::All}});

    for (RoomConnection& joiner : joiners) {
        std::vector<Value> heard;
        for (const auto start = Clock::now();
             Since(start) < test::PatienceSeconds(10) && (heard.empty() || heard.back() != Value("after")); Rest()) {
            joiner.Pump();
            owner.Pump();
            while (const auto notice = joiner.NextNotice()) {
                if (const auto* call = std::get_if<wire::MethodCalled>(&*notice))
                    heard.push_back(call->call.arguments[0]);
                if (const auto* event = std::get_if<wire::EventRaised>(&*notice)) heard.push_back(event->payload);
            }
        }
        ASSERT_EQ(heard.size(), kCalls + 1u);
        for (int i = 0; i < kCalls; ++i) ASSERT_EQ(heard[i], Value(i)) << i;
        EXPECT_EQ(heard.back(), Value("after"));
    }
}

}  // namespace
}  // namespace tk::services
