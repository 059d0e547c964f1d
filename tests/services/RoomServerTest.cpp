#include "services/rooms/RoomServer.h"

#include <enet/enet.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <numeric>

#include "backends/enet/EnetConnector.h"
#include "bench/LossyRelay.h"
#include "platform/room/RoomConnection.h"
#include "services/rooms/HostedRoom.h"
#include "services/rooms/RoomService.h"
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

// A host beside the server and a guest behind a link that loses one datagram in ten, in one room. Whenever the test
// waits, both devices go on running, as their games would: a host left silent for a few seconds is let go by the
// server, and its room ends with it.
class BehindALossyLink : public testing::Test {
protected:
    void SetUp() override {
        host.Send(wire::CreateRoom{"Den", 20});
        ASSERT_TRUE(AwaitNotice<wire::Joined>(host));
        // A lost handshake is sent again after 0.5, 1.5, 3.5, 7.5 and 15.5 s.
        ASSERT_TRUE(PumpUntil([&] { return guest.IsEstablished(); }, test::PatienceSeconds(20)));
        guest.Send(wire::JoinRoom{"Den"});
        guest.Send(wire::Arrived{});
        bool joined = false, refused = false;
        ASSERT_TRUE(PumpUntil([&] {
            while (const auto notice = guest.NextNotice()) {
                joined = joined || std::holds_alternative<wire::Joined>(*notice);
                refused = refused || std::holds_alternative<wire::Refused>(*notice);
            }
            return joined || refused;
        }));
        ASSERT_TRUE(joined) << "the guest was refused";
    }

    /// Pumps both devices until `done` holds or `seconds` have passed; says whether it held.
    bool PumpUntil(const std::function<bool()>& done, double seconds = kPatienceSeconds) {
        for (const auto start = Clock::now(); Since(start) < seconds; Rest()) {
            host.Pump();
            guest.Pump();
            if (done()) return true;
        }
        return false;
    }

    const RoomServer server{"127.0.0.1", 0};
    const bench::LossyRelay relay{server.Port(), {.loss = 0.1}};
    RoomConnection host = Connect(server.Port());
    RoomConnection guest{backends::EnetConnector("127.0.0.1", relay.Port()).Connect()};
};

// Reliable events all arrive, in order, whichever way they go. Unreliable ones, such as poses, are never sent again,
// so that a lost one holds up none behind it: most arrive, in order, and some never do.
TEST_F(BehindALossyLink, EachEventArrivesAsItsDeliveryAsksWhicheverWayItGoes) {
    constexpr int kEvents = 100;
    constexpr std::uint8_t kReliable = 1, kUnreliable = 2;
    const std::string ballast(800, 'x');  // Each unreliable event takes a datagram of its own, and is lost alone.
    struct Way {
        const char* what;
        RoomConnection& from;
        RoomConnection& to;
    };
    for (const Way& way : {Way{"from the guest", guest, host}, Way{"to the guest", host, guest}}) {
        SCOPED_TRACE(way.what);
        for (int i = 0; i < kEvents; ++i) {
            way.from.Send(wire::RaiseEvent{kReliable, i, {}});
            way.from.Send(wire::RaiseEvent{kUnreliable, Values{i, ballast}, {.delivery = Delivery::Unreliable}},
                          Delivery::Unreliable);
        }
        std::map<std::uint8_t, std::vector<int>> heard;
        const auto heardAll = [&](std::uint8_t code) {
            while (const auto notice = way.to.NextNotice()) {
                const auto* event = std::get_if<wire::EventRaised>(&*notice);
                if (!event) continue;
                const auto* fields = std::get_if<Values>(&event->payload.held);
                const Value& index = fields && !fields->empty() ? fields->front() : event->payload;
                heard[event->code].push_back(index.As<int>().value_or(-1));
            }
            return heard[code].size() >= kEvents;
        };
        PumpUntil([&] { return heardAll(kReliable); });
        // Time for an unreliable event to come late, had it been sent again.
        PumpUntil([&] { return heardAll(kUnreliable); }, test::PatienceSeconds(0.5));

        std::vector<int> all(kEvents);
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(heard[kReliable], all) << "the guest's link is " << (guest.IsLost() ? "lost" : "up")
                                         << ", the host's " << (host.IsLost() ? "lost" : "up");
        const std::vector<int>& unreliable = heard[kUnreliable];
        EXPECT_GT(unreliable.size(), kEvents / 2);
        EXPECT_LT(unreliable.size(), kEvents);
        EXPECT_EQ(std::ranges::adjacent_find(unreliable, std::greater_equal{}), unreliable.end())
            << "in order, once each";
    }
}

/// Connections from one address through one host of their own, each of which asks `entry(i)` as soon as it is let
/// in, and then stays where that puts it. Stepped by one thread at a time.
class Crowd {
public:
    Crowd(const char* from, std::uint16_t port, std::size_t count, std::function<wire::Request(std::size_t)> entry)
        : entry(std::move(entry)), members(count) {
        const ENetAddress own = Loopback(0, from), server = Loopback(port);
        host = enet_host_create(&own, count, kChannels, 0, 0);
        for (std::size_t i = 0; i < count; ++i) enet_host_connect(host, &server, kChannels, wire::kVersion);
    }
    ~Crowd() { enet_host_destroy(host); }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    void Step() {
        ENetEvent event;
        while (enet_host_service(host, &event, 0) > 0) {
            const auto i = static_cast<std::size_t>(event.peer - host->peers);
            if (event.type == ENET_EVENT_TYPE_CONNECT) Send(i, entry(i));
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) members[i] = {.gone = true};
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            const auto notice = wire::DecodeNotice({event.packet->data, event.packet->dataLength});
            enet_packet_destroy(event.packet);
            if (!notice) continue;
            if (const auto* joined = std::get_if<wire::Joined>(&*notice)) {
                members[i].actor = joined->localActor;
                Send(i, wire::Arrived{});
            }
            if (std::holds_alternative<wire::EventRaised>(*notice)) ++members[i].events;
            if (const auto* left = std::get_if<wire::PlayerLeft>(&*notice)) members[i].leavers.push_back(left->actor);
        }
        if (Since(pinged) > 1) {
            pinged = Clock::now();
            for (std::size_t i = 0; i < members.size(); ++i) Send(i, wire::Ping{}, Delivery::Unreliable);
        }
    }

    void Send(std::size_t i, wire::Request request, Delivery delivery = Delivery::Reliable) {
        if (members[i].gone || host->peers[i].state != ENET_PEER_STATE_CONNECTED) return;
        const Bytes bytes = wire::EncodeRequest(std::move(request));
        const enet_uint32 flags = delivery == Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
        enet_peer_send(&host->peers[i], static_cast<enet_uint8>(delivery),
                       enet_packet_create(bytes.data(), bytes.size(), flags));
    }

    /// Requests of this one not yet taken by the server.
    std::size_t Unsent(std::size_t i) const { return enet_list_size(&host->peers[i].outgoingCommands); }

    /// The members that are in a room and have not been let go.
    std::size_t Inside() const {
        return static_cast<std::size_t>(
            std::ranges::count_if(members, [](const Member& one) { return one.actor > 0; }));
    }
    int Actor(std::size_t i) const { return members[i].actor; }
    int Events(std::size_t i) const { return members[i].events; }
    bool Gone(std::size_t i) const { return members[i].gone; }
    bool SawLeave(std::size_t i, int actor) const { return std::ranges::count(members[i].leavers, actor) > 0; }
    std::size_t Count() const { return members.size(); }

private:
    struct Member {
        int actor = 0;  ///< In its room once known.
        int events = 0;
        std::vector<int> leavers;
        bool gone = false;
    };

    std::function<wire::Request(std::size_t)> entry;
    ENetHost* host = nullptr;
    std::vector<Member> members;
    Clock::time_point pinged = Clock::now();
};

/// Steps the crowds until `done` holds or the patience is spent; says whether it held.
bool StepUntil(const std::vector<Crowd*>& crowds, const std::function<bool()>& done,
               double seconds = test::kPatienceSeconds) {
    for (const auto start = Clock::now(); Since(start) < seconds; Rest()) {
        for (Crowd* crowd : crowds) crowd->Step();
        if (done()) return true;
    }
    return false;
}

void StepFor(const std::vector<Crowd*>& crowds, double seconds) {
    StepUntil(
        crowds, [] { return false; }, seconds);
}

// A classroom of twenty devices shares one address and plays in one room, while floods of connections that each make
// a room of their own come from one address or from many, each of those under its share.
TEST(RoomServer, AnAddressHoldsItsShareAndAClassroomBehindOneStillPlays) {
    constexpr std::size_t kShare = RoomServer::kMaxClientsPerAddress, kClass = 20;
    struct Flood {
        const char* what;
        std::size_t addresses;
        std::size_t each;
    };
    const Flood floods[] = {
        {"from one address", 1, RoomServer::kMaxClients + kShare},
        {"from many addresses", RoomServer::kMaxClients / (kShare - 1) + 1, kShare - 1},
    };
    for (const Flood& flood : floods) {
        SCOPED_TRACE(flood.what);
        const RoomServer server("127.0.0.1", 0);
        Crowd teacher("127.0.0.3", server.Port(), 1, [](std::size_t) {
            return wire::CreateRoom{"Class", static_cast<std::uint8_t>(kClass)};
        });
        ASSERT_TRUE(StepUntil({&teacher}, [&] { return teacher.Inside() == 1; }));
        Crowd pupils("127.0.0.3", server.Port(), kClass - 1, [](std::size_t) { return wire::JoinRoom{"Class"}; });
        ASSERT_TRUE(StepUntil({&teacher, &pupils}, [&] { return pupils.Inside() == kClass - 1; }));

        std::vector<std::unique_ptr<Crowd>> crowds;
        std::vector<std::string> addresses;
        for (std::size_t a = 0; a < flood.addresses; ++a) addresses.push_back("127.0.1." + std::to_string(a + 1));
        for (std::size_t a = 0; a < flood.addresses; ++a) {
            crowds.push_back(
                std::make_unique<Crowd>(addresses[a].c_str(), server.Port(), flood.each, [a](std::size_t i) {
                    return wire::CreateRoom{fmt::format("Flood {} {}", a, i), 20};
                }));
        }
        std::vector<Crowd*> all{&teacher, &pupils};
        for (const auto& crowd : crowds) all.push_back(crowd.get());
        StepFor(all, test::PatienceSeconds(2));  // The flood is in by then, as far as it may be.

        std::atomic<bool> newcomerIn = false;
        {
            std::jthread stepping([&](const std::stop_token& stop) {
                while (!stop.stop_requested()) {
                    for (Crowd* crowd : all) crowd->Step();
                    Rest();
                }
            });
            newcomerIn = NewcomerGetsIn(server.Port());
        }
        EXPECT_TRUE(newcomerIn);
        for (const auto& crowd : crowds) EXPECT_LE(crowd->Inside(), kShare);

        EXPECT_EQ(teacher.Inside() + pupils.Inside(), kClass);
        teacher.Send(0, wire::RaiseEvent{7, "Ready?", {Receivers::Others}});
        EXPECT_TRUE(StepUntil(all, [&] {
            for (std::size_t i = 0; i < pupils.Count(); ++i) {
                if (pupils.Events(i) == 0) return false;
            }
            return true;
        }));
    }
}

// A member floods the room as fast as its link lets it, and comes back into it whenever it is let go, while the master
// reads only every tenth of a second, as over a poor link.
TEST(RoomServer, AMemberThatFloodsIsSlowedAndTheSlowMasterStaysMaster) {
    const RoomServer server("127.0.0.1", 0);
    Crowd master("127.0.0.1", server.Port(), 1, [](std::size_t) { return wire::CreateRoom{"Den", 20}; });
    ASSERT_TRUE(StepUntil({&master}, [&] { return master.Inside() == 1; }));
    Crowd honest("127.0.0.4", server.Port(), 1, [](std::size_t) { return wire::JoinRoom{"Den"}; });
    ASSERT_TRUE(StepUntil({&master, &honest}, [&] { return honest.Inside() == 1; }));

    const auto flooder = [&] {
        return std::make_unique<Crowd>("127.0.0.6", server.Port(), 1,
                                       [](std::size_t) { return wire::JoinRoom{"Den"}; });
    };
    const std::string ballast(1000, 'x');
    int comebacks = 0;
    const auto start = Clock::now();
    for (auto [flooding, masterReads] = std::pair{flooder(), start}; Since(start) < 4; Rest()) {
        if (flooding->Gone(0)) {
            flooding = flooder();
            ++comebacks;
        }
        while (flooding->Inside() == 1 && flooding->Unsent(0) < 64) flooding->Send(0, wire::RaiseEvent{7, ballast, {}});
        flooding->Step();
        honest.Step();
        if (Clock::now() < masterReads) continue;
        master.Step();
        masterReads += std::chrono::milliseconds(100);
    }
    StepFor({&master, &honest}, 1);

    EXPECT_GT(comebacks, 0);
    EXPECT_FALSE(master.Gone(0));
    EXPECT_FALSE(honest.SawLeave(0, master.Actor(0)));
    RoomConnection newcomer = Connect(server.Port());
    newcomer.Send(wire::JoinRoom{"Den"});
    const auto joined = AwaitNotice<wire::Joined>(newcomer);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->master, master.Actor(0));
}

std::size_t HeapBytes() {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

/// A room server in a process of its own, so that what it holds is weighed apart from the devices of the test, whose
/// own queues grow when a busy machine leaves them little time. It weighs its heap every few milliseconds between a
/// mark and the end, and answers with the most it grew by.
class WeighedServer {
public:
    WeighedServer() {
        int toChild[2], toParent[2];
        if (pipe(toChild) != 0 || pipe(toParent) != 0) throw std::system_error(errno, std::generic_category());
        child = fork();
        if (child == 0) {
            close(toChild[1]);
            close(toParent[0]);
            Serve(toChild[0], toParent[1]);
            _exit(0);
        }
        close(toChild[0]);
        close(toParent[1]);
        command = toChild[1];
        answer = toParent[0];
        port = Read<std::uint16_t>();
    }
    ~WeighedServer() {
        close(command);
        close(answer);
        waitpid(child, nullptr, 0);
    }

    std::uint16_t Port() const { return port; }
    void Mark() { Tell('m'); }
    /// The most the heap grew by since the mark.
    std::size_t Growth() {
        Tell('e');
        return Read<std::size_t>();
    }

private:
    static void Serve(int commands, int answers) {
        const RoomServer server("127.0.0.1", 0);
        const std::uint16_t listening = server.Port();
        if (write(answers, &listening, sizeof listening) != sizeof listening) return;
        std::size_t before = HeapBytes(), peak = before;
        for (;;) {
            pollfd waiting{commands, POLLIN, 0};
            peak = std::max(peak, HeapBytes());
            if (poll(&waiting, 1, 2) <= 0) continue;
            char said = 0;
            if (read(commands, &said, 1) != 1) return;
            if (said == 'm') before = peak = HeapBytes();
            if (said != 'e') continue;
            const std::size_t grown = peak - before;
            if (write(answers, &grown, sizeof grown) != sizeof grown) return;
        }
    }
    void Tell(char what) const {
        if (write(command, &what, 1) != 1) throw std::system_error(errno, std::generic_category());
    }
    template <typename T>
    T Read() const {
        T value{};
        if (read(answer, &value, sizeof value) != sizeof value) throw std::runtime_error("the server process is gone");
        return value;
    }

    pid_t child = -1;
    int command = -1, answer = -1;
    std::uint16_t port = 0;
};

// Members each send the smallest notice to one reader, which reads nothing, about as fast as their budget allows.
// What the server holds for that reader, measured in the allocator, stays near the reader's cap until it is let go.
// On top of it comes what the server holds for a moment of what it reads, which on a busy machine reaches a few
// megabytes: ENet takes in a few hundred datagrams before it hands any on. That is bounded, and less than the cap.
TEST(RoomServer, ASlowReaderHoldsNoMoreMemoryThanItsCap) {
#ifdef TALLYKART_SANITIZED
    GTEST_SKIP() << "the sanitizers' allocator keeps its own books";
#endif
    constexpr std::size_t kSenders = HostedRoom::kMaxPlayers - 1, kCap = RoomServer::kMaxQueuedBytes;
    WeighedServer server;
    Crowd reader("127.0.0.1", server.Port(), 1, [](std::size_t) {
        return wire::CreateRoom{"Den", HostedRoom::kMaxPlayers};
    });
    ASSERT_TRUE(StepUntil({&reader}, [&] { return reader.Inside() == 1; }));
    Crowd senders("127.0.0.5", server.Port(), kSenders, [](std::size_t) { return wire::JoinRoom{"Den"}; });
    ASSERT_TRUE(StepUntil({&reader, &senders}, [&] { return senders.Inside() == kSenders; }));
    StepFor({&reader, &senders}, 0.5);  // The greetings are read.

    const wire::Request smallest = wire::RaiseEvent{0, {}, {Receivers::Actors, Delivery::Reliable, false, {1}}};
    const double cost = static_cast<double>(wire::EncodeRequest(smallest).size() + RoomService::kRequestCostBytes);
    const double perSecond = 0.9 * RoomService::kSendBytesPerSecond / cost;
    const auto mostUnsent = static_cast<std::size_t>(0.1 * RoomService::kSendBurstBytes / cost);
    server.Mark();
    bool letGo = false;
    const auto start = Clock::now();
    for (double sent = 0; !letGo && Since(start) < test::PatienceSeconds(90); Rest()) {
        // While this busy machine stalls the server, a member's requests pile up unsent; all sent at once when it
        // wakes, they would overdraw the budget, and the member would rightly be let go. Such a member skips some.
        std::vector<std::size_t> unsent(kSenders);
        for (std::size_t i = 0; i < kSenders; ++i) unsent[i] = senders.Unsent(i);
        for (const double due = perSecond * Since(start); sent < due; ++sent) {
            for (std::size_t i = 0; i < kSenders; ++i) {
                if (unsent[i]++ < mostUnsent) senders.Send(i, smallest);
            }
        }
        senders.Step();
        letGo = senders.SawLeave(0, reader.Actor(0));
    }

    EXPECT_TRUE(letGo);
    EXPECT_LE(server.Growth(), 2 * kCap) << "after " << Since(start) << " s";
}

}  // namespace
}  // namespace tk::services
