#include <enet/enet.h>
#include <malloc.h>

#include "backends/enet/EnetConnector.h"
#include "bench/Bench.h"
#include "bench/LossyRelay.h"
#include "platform/room/RoomConnection.h"
#include "services/rooms/HostedRoom.h"
#include "services/rooms/RoomServer.h"
#include "services/rooms/RoomService.h"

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

/// Brings `count` newcomers, one a second from the first second on, while `others` are stepped for `seconds`, and
/// gives the longest that one of them waited to be in a room. `each`, if given, runs at every step.
double LongestNewcomerWait(std::uint16_t port, const std::vector<Newcomer*>& others, std::size_t count, double seconds,
                           const std::function<void()>& each = {}) {
    std::vector<std::unique_ptr<Newcomer>> newcomers;
    StepFor(others, seconds, [&](double since) -> Newcomer* {
        if (each) each();
        if (newcomers.size() == count || since < 1 + static_cast<double>(newcomers.size())) return nullptr;
        const std::string name = "Newcomer " + std::to_string(newcomers.size());
        return newcomers.emplace_back(std::make_unique<Newcomer>(port, name)).get();
    });
    double longest = 0;
    for (const auto& newcomer : newcomers) longest = std::max(longest, newcomer->Waited());
    return longest;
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
        longestWaits.push_back(LongestNewcomerWait(server.Port(), {&player}, kNewcomers, kFloodSeconds - 1));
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
        longestWaits.push_back(LongestNewcomerWait(server.Port(), {}, kNewcomers, kFloodSeconds - 1));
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
        // The owner's calls reach the room as fast as its budget lets them; an event to all comes back behind them.
        owner.Send(wire::RaiseEvent{3, "filled", {Receivers::All}});
        for (bool filled = false; !filled; Rest(0.001)) {
            owner.Pump();
            while (const auto notice = owner.NextNotice())
                filled = filled || std::holds_alternative<wire::EventRaised>(*notice);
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

/// What this process, whose servers run on threads of their own, holds on its heap, as its allocator counts it.
double HeapMiB() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

/// Connections from one address that each make a room of their own as soon as they are let in, and stay in it,
/// pinging; whichever is let go or turned away comes back.
class RoomFlood {
public:
    RoomFlood(const char* from, std::uint16_t port, std::size_t count, double seconds)
        : thread([=, this](const std::stop_token&) { Run(from, port, count, seconds); }) {}

    /// The most of them that were in a room at once, once the flood is over.
    std::size_t MostInside() {
        thread.join();
        return mostInside;
    }

private:
    void Run(const char* from, std::uint16_t port, std::size_t count, double seconds) {
        ENetAddress own{};
        enet_address_set_host(&own, from);
        ENetHost* host = enet_host_create(&own, count, kChannels, 0, 0);
        const ENetAddress address = Server(port);
        for (std::size_t i = 0; i < count; ++i) enet_host_connect(host, &address, kChannels, wire::kVersion);
        const auto send = [](ENetPeer* peer, wire::Request request, bool reliable) {
            const Bytes bytes = wire::EncodeRequest(std::move(request));
            enet_peer_send(peer, reliable ? 0 : 1,
                           enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0));
        };
        std::set<ENetPeer*> inside;
        int rooms = 0;
        const auto start = Clock::now();
        auto nextPing = start;
        for (ENetEvent event; Since(start) < seconds;) {
            while (enet_host_service(host, &event, 1) > 0) {
                if (event.type == ENET_EVENT_TYPE_CONNECT) {
                    send(event.peer, wire::CreateRoom{"Flood " + std::to_string(++rooms), 20}, true);
                } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    const auto notice = wire::DecodeNotice({event.packet->data, event.packet->dataLength});
                    if (notice && std::holds_alternative<wire::Joined>(*notice)) {
                        inside.insert(event.peer);
                        send(event.peer, wire::Arrived{}, true);
                    }
                    enet_packet_destroy(event.packet);
                } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                    inside.erase(event.peer);
                    enet_host_connect(host, &address, kChannels, wire::kVersion);
                }
            }
            mostInside = std::max(mostInside, inside.size());
            if (Clock::now() < nextPing) continue;
            nextPing += std::chrono::seconds(1);
            for (ENetPeer* peer : inside) send(peer, wire::Ping{}, false);
        }
        enet_host_destroy(host);
    }

    std::size_t mostInside = 0;
    std::jthread thread;
};

// 300 connections from 127.0.0.2 that each make a room and stay in it, coming back whenever let go or turned away,
// for 20 s. From the flood's second second on, a newcomer from 127.0.0.1 comes every second, fifteen in all; the
// figures are the longest that one of them waited to be in a room of its own, the most flood connections in a room
// at once, and how much more this process's heap, the server's and the devices' together, held at its peak. Median of
// three runs.
const Benchmark roomFlood({{"room_join_beside_room_flood_ms", "ms"},
                           {"room_flood_rooms_held", "connections"},
                           {"room_flood_memory_mib", "MiB"}},
                          [] {
                              constexpr int kRuns = 3, kNewcomers = 15;
                              constexpr double kFloodSeconds = 20;
                              std::vector<double> longestWaits, held, growth;
                              for (int run = 0; run < kRuns; ++run) {
                                  const services::RoomServer server("127.0.0.1", 0);
                                  Newcomer player(server.Port(), "Player");
                                  StepUntilIn({&player});
                                  const double before = HeapMiB();
                                  double peak = before;

                                  RoomFlood flood("127.0.0.2", server.Port(), 300, kFloodSeconds);
                                  longestWaits.push_back(
                                      LongestNewcomerWait(server.Port(), {&player}, kNewcomers, kFloodSeconds - 1,
                                                          [&] { peak = std::max(peak, HeapMiB()); }));
                                  held.push_back(static_cast<double>(flood.MostInside()));
                                  growth.push_back(peak - before);
                              }
                              return std::vector{Median(longestWaits) * 1e3, Median(held), Median(growth)};
                          });

/// A member from 127.0.0.2 that raises reliable events of 1,000 bytes as fast as its link takes them, and comes
/// back into the room whenever it is let go.
class Flooder {
public:
    Flooder(std::uint16_t port, std::string room, double seconds)
        : thread([=, this](const std::stop_token&) { Run(port, room, seconds); }) {}

    /// How many times it was let go, once it is over.
    int TimesLetGo() {
        thread.join();
        return letGo;
    }

private:
    void Run(std::uint16_t port, const std::string& room, double seconds) {
        ENetAddress own{};
        enet_address_set_host(&own, "127.0.0.2");
        ENetHost* host = enet_host_create(&own, 1, kChannels, 0, 0);
        const ENetAddress address = Server(port);
        ENetPeer* peer = enet_host_connect(host, &address, kChannels, wire::kVersion);
        const auto send = [&](wire::Request request) {
            const Bytes bytes = wire::EncodeRequest(std::move(request));
            enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        };
        const wire::Request flood = wire::RaiseEvent{7, std::string(1000, 'x'), {}};
        bool inside = false;
        for (const auto start = Clock::now(); Since(start) < seconds;) {
            ENetEvent event;
            while (enet_host_service(host, &event, 0) > 0) {
                if (event.type == ENET_EVENT_TYPE_CONNECT) send(wire::JoinRoom{room});
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    const auto notice = wire::DecodeNotice({event.packet->data, event.packet->dataLength});
                    if (notice && std::holds_alternative<wire::Joined>(*notice)) inside = true;
                    enet_packet_destroy(event.packet);
                }
                if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                    inside = false;
                    ++letGo;
                    peer = enet_host_connect(host, &address, kChannels, wire::kVersion);
                }
            }
            while (inside && enet_list_size(&peer->outgoingCommands) < 64) send(flood);
            enet_host_flush(host);
            Rest(0.0002);
        }
        enet_host_destroy(host);
    }

    int letGo = 0;
    std::jthread thread;
};

// A master on a link of 100 ms each way that loses 5 % of its datagrams, two honest members on loopback who each
// raise a reliable event to all 60 times a second, and a member that floods the room for 10 s after a second's
// warm-up. The figures: how long the master stayed in the room as its master, the honest echo's 99th percentile,
// and how much more this process's heap, the server's and the devices' together, held at its peak. Medians of three
// runs, each with its own server.
const Benchmark flooder(
    {{"room_master_stay_beside_flooder_s", "s"},
     {"room_echo_beside_flooder_p99_ms", "ms"},
     {"room_flooder_memory_mib", "MiB"},
     {"room_flooder_let_go", "times"}},
    [] {
        constexpr int kRuns = 3;
        constexpr double kFrameSeconds = 1.0 / 60, kSeconds = 10;
        std::vector<double> stays, echoes, growth, letGo;
        for (int run = 0; run < kRuns; ++run) {
            const services::RoomServer server("127.0.0.1", 0);
            const LossyRelay relay(server.Port(), {0.1, 0, 0.05});
            RoomConnection master = Enter(relay.Port(), "Busy", true);
            std::array busy{Enter(server.Port(), "Busy", false), Enter(server.Port(), "Busy", false)};
            std::array<std::vector<double>, 2> sentAt;
            std::vector<double> heard;
            std::optional<double> masterLost;
            const double before = HeapMiB();
            double peak = before;
            std::optional<Flooder> flood;
            const auto start = Clock::now();
            for (; Since(start) < 1 + kSeconds; Rest(0.0005)) {
                if (!flood && Since(start) >= 1) flood.emplace(server.Port(), "Busy", kSeconds);
                master.Pump();
                while (master.NextNotice()) {
                }
                if (master.IsLost() && !masterLost) masterLost = Since(start) - 1;
                for (std::size_t i = 0; i < busy.size(); ++i) {
                    if (Since(start) >= static_cast<double>(sentAt[i].size()) * kFrameSeconds) {
                        const int number = static_cast<int>(sentAt[i].size());
                        busy[i].Send(wire::RaiseEvent{3, number, {Receivers::All}});
                        sentAt[i].push_back(Since(start));
                    }
                    busy[i].Pump();
                    while (const auto notice = busy[i].NextNotice()) {
                        if (const auto* left = std::get_if<wire::PlayerLeft>(&*notice)) {
                            if (left->actor == 1 && !masterLost) masterLost = Since(start) - 1;
                        }
                        const auto* event = std::get_if<wire::EventRaised>(&*notice);
                        if (!event || event->code != 3 || event->sender != static_cast<int>(i) + 2) {
                            continue;
                        }
                        const double sent = sentAt[i].at(event->payload.As<int>().value());
                        if (sent >= 1) heard.push_back(Since(start) - sent);
                    }
                }
                peak = std::max(peak, HeapMiB());
            }
            stays.push_back(masterLost.value_or(kSeconds));
            echoes.push_back(Percentile(heard, 0.99));
            growth.push_back(peak - before);
            letGo.push_back(flood->TimesLetGo());
        }
        return std::vector{Median(stays), Median(echoes) * 1e3, Median(growth), Median(letGo)};
    });

/// Rooms of one reader that reads nothing once it is in, and 24 members that send it the smallest notice, each about
/// as fast as its budget allows. Each room comes from an address of its own.
class SlowReaders {
public:
    static constexpr std::size_t kSenders = 24;

    SlowReaders(std::uint16_t port, std::size_t rooms) {
        for (std::size_t r = 0; r < rooms; ++r) {
            const std::string from = "127.0.2." + std::to_string(r + 1);
            readers.push_back(Host(from, 1));
            senders.push_back(Host(from, kSenders));
            Connect(readers.back(), port);
            Connect(senders.back(), port);
        }
        // Each reader makes its room, then its senders join; then the readers read no more.
        for (std::size_t r = 0; r < rooms; ++r) {
            const std::string room = "Slow " + std::to_string(r);
            Await(readers[r], wire::CreateRoom{room, services::HostedRoom::kMaxPlayers});
            Await(senders[r], wire::JoinRoom{room});
        }
    }
    ~SlowReaders() {
        for (ENetHost* host : readers) enet_host_destroy(host);
        for (ENetHost* host : senders) enet_host_destroy(host);
    }
    SlowReaders(const SlowReaders&) = delete;
    SlowReaders& operator=(const SlowReaders&) = delete;

    /// Sends for `seconds` or until every reader is let go; gives the growth of the heap at its peak, and the longest
    /// that a reader stayed.
    std::pair<double, double> Run(double seconds) {
        const wire::Request smallest = wire::RaiseEvent{0, {}, {Receivers::Actors, Delivery::Reliable, false, {1}}};
        const Bytes bytes = wire::EncodeRequest(smallest);
        const double perSecond = 0.9 * services::RoomService::kSendBytesPerSecond /
                                 static_cast<double>(bytes.size() + services::RoomService::kRequestCostBytes);
        std::vector<std::optional<double>> letGo(senders.size());
        const double before = HeapMiB();
        double peak = before;
        const auto start = Clock::now();
        for (double sent = 0; Since(start) < seconds && !std::ranges::all_of(letGo, &std::optional<double>::has_value);
             Rest(0.0005)) {
            for (; sent < perSecond * Since(start); ++sent) {
                for (ENetHost* host : senders) {
                    for (ENetPeer* peer = host->peers; peer < host->peers + host->peerCount; ++peer) {
                        enet_peer_send(peer, 0,
                                       enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
                    }
                }
            }
            for (std::size_t r = 0; r < senders.size(); ++r) {
                ENetEvent event;
                while (enet_host_service(senders[r], &event, 0) > 0) {
                    if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
                    const auto notice = wire::DecodeNotice({event.packet->data, event.packet->dataLength});
                    if (notice && std::holds_alternative<wire::PlayerLeft>(*notice) && !letGo[r])
                        letGo[r] = Since(start);
                    enet_packet_destroy(event.packet);
                }
            }
            peak = std::max(peak, HeapMiB());
        }
        double longest = 0;
        for (const auto& stayed : letGo) longest = std::max(longest, stayed.value_or(seconds));
        return {peak - before, longest};
    }

private:
    static ENetHost* Host(const std::string& from, std::size_t count) {
        ENetAddress own{};
        enet_address_set_host(&own, from.c_str());
        return enet_host_create(&own, count, kChannels, 0, 0);
    }
    static void Connect(ENetHost* host, std::uint16_t port) {
        const ENetAddress address = Server(port);
        for (std::size_t i = 0; i < host->peerCount; ++i) enet_host_connect(host, &address, kChannels, wire::kVersion);
    }
    /// Asks `request` of each of the host's connections once it is let in, until each is in its room.
    static void Await(ENetHost* host, const wire::Request& request) {
        const Bytes bytes = wire::EncodeRequest(request), arrived = wire::EncodeRequest(wire::Arrived{});
        std::size_t inside = 0;
        for (const auto start = Clock::now(); inside < host->peerCount && Since(start) < kGiveUpSeconds;) {
            ENetEvent event;
            while (enet_host_service(host, &event, 1) > 0) {
                const auto send = [&](const Bytes& what) {
                    enet_peer_send(event.peer, 0,
                                   enet_packet_create(what.data(), what.size(), ENET_PACKET_FLAG_RELIABLE));
                };
                if (event.type == ENET_EVENT_TYPE_CONNECT) send(bytes);
                if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
                const auto notice = wire::DecodeNotice({event.packet->data, event.packet->dataLength});
                enet_packet_destroy(event.packet);
                if (!notice || !std::holds_alternative<wire::Joined>(*notice)) continue;
                send(arrived);
                ++inside;
            }
        }
        enet_host_flush(host);
    }

    std::vector<ENetHost*> readers, senders;
};

// Two such rooms at once, whose readers' queues fill side by side: the growth of the heap at its peak, divided among
// the readers, and how long the longest-staying reader stayed before it was let go. For 30 s at most.
const Benchmark slowReaders({{"room_slow_reader_memory_mib", "MiB"}, {"room_slow_reader_stay_s", "s"}}, [] {
    constexpr std::size_t kRooms = 2;
    const services::RoomServer server("127.0.0.1", 0);
    SlowReaders rooms(server.Port(), kRooms);
    const auto [growth, longest] = rooms.Run(30);
    return std::vector{growth / static_cast<double>(kRooms), longest};
});

}  // namespace
}  // namespace tk::bench::flood
