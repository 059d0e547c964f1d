#include <enet/enet.h>

#include "backends/enet/EnetConnector.h"
#include "bench/Bench.h"
#include "platform/room/RoomConnection.h"
#include "services/rooms/HostedRoom.h"
#include "services/rooms/RoomServer.h"

// Careless or hostile devices beside honest ones, all on loopback. Every flood is bounded in count and in time.
namespace tk::bench::flood {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGiveUpSeconds = 40;
constexpr std::size_t kChannels = 2;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
void Rest(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

ENetAddress Server(std::uint16_t port) {
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = port;
    return address;
}

/// An honest device that makes a room of its own, and connects again whenever it gives the server up, until it is in.
/// Then it stays, as a player would.
class Newcomer {
public:
    Newcomer(std::uint16_t port, std::string room) : port(port), room(std::move(room)) {}

    bool IsIn() const { return waited.has_value(); }
    double Waited() const { return waited.value_or(Since(start)); }

    void Step() {
        if (!IsIn() && (!connection || connection->IsLost())) {
            connection.emplace(backends::EnetConnector("127.0.0.1", port).Connect());
            asked = false;
        }
        connection->Pump();
        if (connection->IsEstablished() && !asked) asked = connection->Send(wire::CreateRoom{room, 20});
        while (const auto notice = connection->NextNotice()) {
            if (!IsIn() && std::holds_alternative<wire::Joined>(*notice)) waited = Since(start);
        }
    }

private:
    std::uint16_t port;
    std::string room;
    Clock::time_point start = Clock::now();
    std::optional<RoomConnection> connection;
    bool asked = false;
    std::optional<double> waited;
};

/// Steps the newcomers for `seconds`. `more`, given the seconds so far, may bring another, who is stepped from then on.
void StepFor(std::vector<Newcomer*> all, double seconds, const std::function<Newcomer*(double)>& more = {}) {
    for (const auto start = Clock::now(); Since(start) < seconds; Rest(0.001)) {
        if (Newcomer* another = more ? more(Since(start)) : nullptr) all.push_back(another);
        for (Newcomer* newcomer : all) newcomer->Step();
    }
}

void StepUntilIn(const std::vector<Newcomer*>& all) {
    while (
        !std::ranges::all_of(all, [](const Newcomer* one) { return one->IsIn() || one->Waited() > kGiveUpSeconds; })) {
        for (Newcomer* newcomer : all) newcomer->Step();
        Rest(0.001);
    }
}

// 256 connect datagrams in one burst, from peers that then never answer. One newcomer connects right after the burst
// and another 2 s later. Median of five runs, each with its own server and a player who is in before the burst.
const Benchmark handshakeFlood({{"room_join_in_connect_flood_ms", "ms"}, {"room_join_after_connect_flood_ms", "ms"}},
                               [] {
                                   constexpr int kRuns = 5, kBurst = 256;
                                   std::vector<double> during, after;
                                   for (int run = 0; run < kRuns; ++run) {
                                       const services::RoomServer server("127.0.0.1", 0);
                                       Newcomer player(server.Port(), "Player");
                                       StepUntilIn({&player});

                                       ENetHost* flood = enet_host_create(nullptr, kBurst, kChannels, 0, 0);
                                       const ENetAddress address = Server(server.Port());
                                       for (int i = 0; i < kBurst; ++i) {
                                           enet_host_connect(flood, &address, kChannels, wire::kVersion);
                                       }
                                       enet_host_flush(flood);
                                       Newcomer inBurst(server.Port(), "During");
                                       StepFor({&player, &inBurst}, 2);
                                       Newcomer afterBurst(server.Port(), "After");
                                       StepUntilIn({&player, &inBurst, &afterBurst});
                                       enet_host_destroy(flood);
                                       during.push_back(inBurst.Waited());
                                       after.push_back(afterBurst.Waited());
                                   }
                                   return std::vector{Median(during) * 1e3, Median(after) * 1e3};
                               });

/// Connections from 127.0.0.2 that say nothing but pings, and come back whenever the server lets one go. Each pings
/// every `pingSeconds`, or with 0 at each turn of the flood's loop, as fast as it goes.
class IdleFlood {
public:
    IdleFlood(std::uint16_t port, std::size_t count, double seconds, double pingSeconds = 1)
        : thread([=, this](const std::stop_token&) { Run(port, count, seconds, pingSeconds); }) {}

    /// How long the longest-staying connection stayed, once the flood is over.
    double LongestStay() {
        thread.join();
        return longestStay;
    }

private:
    void Run(std::uint16_t port, std::size_t count, double seconds, double pingSeconds) {
        ENetAddress own{};
        enet_address_set_host(&own, "127.0.0.2");
        ENetHost* host = enet_host_create(&own, count, kChannels, 0, 0);
        const ENetAddress address = Server(port);
        for (std::size_t i = 0; i < count; ++i) enet_host_connect(host, &address, kChannels, wire::kVersion);

        std::map<ENetPeer*, Clock::time_point> since;
        const auto start = Clock::now();
        auto nextPing = start;
        const Bytes ping = wire::EncodeRequest(wire::Ping{});
        ENetEvent event;
        while (Since(start) < seconds) {
            while (enet_host_service(host, &event, 1) > 0) {
                if (event.type == ENET_EVENT_TYPE_CONNECT) since[event.peer] = Clock::now();
                if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
                if (event.type != ENET_EVENT_TYPE_DISCONNECT) continue;
                if (const auto stayed = since.extract(event.peer)) {
                    longestStay = std::max(longestStay, Since(stayed.mapped()));
                }
                enet_host_connect(host, &address, kChannels, wire::kVersion);
            }
            if (Clock::now() < nextPing) continue;
            nextPing += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pingSeconds));
            for (const auto& [peer, connectedAt] : since) {
                enet_peer_send(peer, 1, enet_packet_create(ping.data(), ping.size(), 0));
            }
        }
        for (const auto& [peer, connectedAt] : since) longestStay = std::max(longestStay, Since(connectedAt));
        enet_host_destroy(host);
    }

    double longestStay = 0;
    std::jthread thread;
};

// 300 connections from one address that never join a room, for 20 s. From the flood's second second on, a newcomer
// from another address comes every second, fifteen in all; the figure is the longest that one of them waited, and how
// long the longest-staying idle connection stayed. Median of three runs.
const Benchmark idleFlood({{"room_join_beside_idle_connections_ms", "ms"}, {"room_idle_connection_stay_s", "s"}}, [] {
    constexpr int kRuns = 3, kNewcomers = 15;
    constexpr double kFloodSeconds = 20;
    std::vector<double> longestWaits, longestStays;
    for (int run = 0; run < kRuns; ++run) {
        const services::RoomServer server("127.0.0.1", 0);
        Newcomer player(server.Port(), "Player");
        StepUntilIn({&player});

        IdleFlood flood(server.Port(), 300, kFloodSeconds);
        std::vector<std::unique_ptr<Newcomer>> newcomers;
        StepFor({&player}, kFloodSeconds - 1, [&](double seconds) -> Newcomer* {
            if (newcomers.size() == kNewcomers || seconds < 1 + static_cast<double>(newcomers.size())) return nullptr;
            return newcomers.emplace_back(std::make_unique<Newcomer>(server.Port(), std::to_string(newcomers.size())))
                .get();
        });
        double longestWait = 0;
        for (const auto& newcomer : newcomers) longestWait = std::max(longestWait, newcomer->Waited());
        longestWaits.push_back(longestWait);
        longestStays.push_back(flood.LongestStay());
    }
    return std::vector{Median(longestWaits) * 1e3, Median(longestStays)};
});

// 300 such connections that ping as fast as they can, for 10 s, which fills the server's socket faster than a server
// that pauses between short reads empties it. A newcomer from another address comes every second from the first on,
// eight in all; the figure is the longest that one of them waited. Median of three runs.
const Benchmark pingStorm({{"room_join_beside_ping_storm_ms", "ms"}}, [] {
    constexpr int kRuns = 3, kNewcomers = 8;
    constexpr double kFloodSeconds = 10;
    std::vector<double> longestWaits;
    for (int run = 0; run < kRuns; ++run) {
        const services::RoomServer server("127.0.0.1", 0);
        IdleFlood flood(server.Port(), 300, kFloodSeconds, 0);
        std::vector<std::unique_ptr<Newcomer>> newcomers;
        StepFor({}, kFloodSeconds - 1, [&](double seconds) -> Newcomer* {
            if (newcomers.size() == kNewcomers || seconds < 1 + static_cast<double>(newcomers.size())) return nullptr;
            return newcomers.emplace_back(std::make_unique<Newcomer>(server.Port(), std::to_string(newcomers.size())))
                .get();
        });
        double longestWait = 0;
        for (const auto& newcomer : newcomers) longestWait = std::max(longestWait, newcomer->Waited());
        longestWaits.push_back(longestWait);
        flood.LongestStay();
    }
    return std::vector{Median(longestWaits) * 1e3};
});

/// A connection through real sockets that is in the named room.
RoomConnection Enter(std::uint16_t port, const std::string& room, bool create) {
    RoomConnection connection(backends::EnetConnector("127.0.0.1", port).Connect());
    while (!connection.IsEstablished()) {
        if (connection.IsLost()) throw std::runtime_error("cannot reach the room server");
        Rest(0.001);
        connection.Pump();
    }
    connection.Send(create ? wire::Request(wire::CreateRoom{room, 20}) : wire::JoinRoom{room});
    for (;; Rest(0.001)) {
        connection.Pump();
        if (const auto notice = connection.NextNotice()) {
            if (std::holds_alternative<wire::Joined>(*notice)) return connection;
            throw std::runtime_error("cannot enter " + room);
        }
    }
}

/// A room whose history is full of small buffered calls, which newcomers take whole again and again.
class HistoryTakers {
public:
    explicit HistoryTakers(std::uint16_t port) : owner(Enter(port, "Hoard", true)) {
        const Bytes sample = wire::EncodeNotice(wire::MethodCalled{1, Call(0)});
        calls = static_cast<int>(services::HostedRoom::kMaxHistoryBytes / sample.size());
        for (int i = 0; i < calls; ++i) {
            owner.Send(Call(i));
            if (i % 64 == 0) Pump(owner, 0.001);
        }
        Pump(owner, 0.5);
        thread = std::jthread([this, port](const std::stop_token& stop) { Run(stop, port); });
    }

    int Calls() const { return calls; }

    /// How long each group's take lasted, and the takers that missed a call or got one out of order, once the
    /// thread has stopped.
    std::pair<std::vector<double>, int> Stop() {
        thread.request_stop();
        thread.join();
        return {takes, faults};
    }

private:
    static wire::CallMethod Call(int i) { return {-1, "RPC_SubCleared", {i, 0}, CallTarget::OthersBuffered}; }

    static void Pump(RoomConnection& connection, double seconds) {
        for (const auto start = Clock::now(); Since(start) < seconds; Rest(0.001)) {
            connection.Pump();
            while (connection.NextNotice()) {
            }
        }
    }

    // The room fills up with takers, who join at once, and leave together when each has the whole history.
    void Run(const std::stop_token& stop, std::uint16_t port) {
        constexpr int kTakers = 19;
        while (!stop.stop_requested()) {
            std::vector<RoomConnection> group;
            for (int i = 0; i < kTakers; ++i) group.emplace_back(backends::EnetConnector("127.0.0.1", port).Connect());
            for (RoomConnection& taker : group) {
                while (!taker.IsEstablished() && !taker.IsLost()) {
                    Rest(0.0005);
                    taker.Pump();
                    owner.Pump();
                }
            }
            const auto asked = Clock::now();
            for (RoomConnection& taker : group) taker.Send(wire::JoinRoom{"Hoard"});
            std::vector<int> held(kTakers);
            std::vector<bool> inOrder(kTakers, true);
            while (std::ranges::count(held, calls) < kTakers && Since(asked) < 10) {
                Rest(0.0005);
                owner.Pump();
                while (owner.NextNotice()) {
                }
                for (int i = 0; i < kTakers; ++i) {
                    group[i].Pump();
                    while (const auto notice = group[i].NextNotice()) {
                        const auto* called = std::get_if<wire::MethodCalled>(&*notice);
                        if (!called) continue;
                        inOrder[i] = inOrder[i] && called->call.arguments.at(0) == Value(held[i]);
                        ++held[i];
                    }
                }
            }
            takes.push_back(Since(asked));
            for (int i = 0; i < kTakers; ++i) faults += !inOrder[i] || held[i] != calls;
        }
    }

    RoomConnection owner;
    int calls = 0;
    std::vector<double> takes;
    int faults = 0;
    std::jthread thread;
};

/// The echoes in a busy room of two racers who each raise a reliable event to all 60 times a second, for `seconds`
/// after a second's warm-up: from raising an event to hearing it back.
std::vector<double> Echoes(std::uint16_t port, double seconds) {
    constexpr double kFrameSeconds = 1.0 / 60;
    std::array busy{Enter(port, "Busy", true), Enter(port, "Busy", false)};
    std::array<std::vector<double>, 2> sentAt;
    std::vector<double> echoes;
    for (const auto start = Clock::now(); Since(start) < 1 + seconds; Rest(0.0005)) {
        for (std::size_t i = 0; i < busy.size(); ++i) {
            if (Since(start) >= static_cast<double>(sentAt[i].size()) * kFrameSeconds) {
                busy[i].Send(wire::RaiseEvent{3, static_cast<int>(sentAt[i].size()), {Receivers::All}});
                sentAt[i].push_back(Since(start));
            }
            busy[i].Pump();
            while (const auto notice = busy[i].NextNotice()) {
                const auto* event = std::get_if<wire::EventRaised>(&*notice);
                if (!event || event->sender != static_cast<int>(i) + 1) continue;
                const double sent = sentAt[i].at(event->payload.As<int>().value());
                if (sent >= 1) echoes.push_back(Since(start) - sent);
            }
        }
    }
    return echoes;
}

// The busy room beside one whose history of small buffered calls, 256 KiB, groups of 19 newcomers take again and
// again: the echo's 99th percentile over 6 s. A take lasts from the group's asking to join until each of them holds
// the last call. Medians of three runs, each with its own server.
const Benchmark historyTakers(
    {{"room_echo_beside_history_p99_ms", "ms"}, {"room_history_take_ms", "ms"}, {"room_history_faults", "takers"}}, [] {
        constexpr int kRuns = 3;
        std::vector<double> echoes, takeTimes;
        int allFaults = 0;
        for (int run = 0; run < kRuns; ++run) {
            const services::RoomServer server("127.0.0.1", 0);
            HistoryTakers takers(server.Port());
            echoes.push_back(Percentile(Echoes(server.Port(), 6), 0.99));
            const auto [takes, faults] = takers.Stop();
            takeTimes.push_back(Median(takes));
            allFaults += faults;
        }
        return std::vector<double>{Median(echoes) * 1e3, Median(takeTimes) * 1e3, static_cast<double>(allFaults)};
    });

}  // namespace
}  // namespace tk::bench::flood
