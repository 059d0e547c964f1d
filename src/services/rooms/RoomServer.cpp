#include "services/rooms/RoomServer.h"

#include <enet/enet.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <system_error>
#include <unordered_map>

#include "services/rooms/RoomService.h"

namespace tk::services {
namespace {

constexpr std::size_t kMaxClients = RoomServer::kMaxClients;
// ENet's table of peers also holds the handshakes in flight. Some seats are always kept free for them, so that a burst
// of handshakes that are never finished cannot keep an honest device out.
constexpr std::size_t kSeats = 4 * kMaxClients;
constexpr std::size_t kSpareSeats = kMaxClients;
constexpr std::size_t kChannels = 2;  // One for each `Delivery`, so that a resend never holds up a pose.
constexpr std::size_t kMaxUnreadBytes = std::size_t{256} * 1024;
// What a notice for one client costs beyond its own bytes. While it waits with us: its vector in the deque, and the
// vector's allocation. Inside ENet: its packet, a copy of its bytes and the outgoing command that carries it, each an
// allocation of its own. Every allocation has a header and is rounded up to 16 bytes.
constexpr std::size_t kAllocationBytes = 32;
constexpr std::size_t kWaitingOverheadBytes = sizeof(std::vector<std::uint8_t>) + kAllocationBytes;
constexpr std::size_t kSentOverheadBytes = sizeof(ENetPacket) + sizeof(ENetOutgoingCommand) + 3 * kAllocationBytes;
// What one client may have inside ENet at a time, about one window of it; its other reliable packets wait with us.
// ENet walks a client's queue for each datagram it makes and each acknowledgement it gets, so a long queue of small
// packets would slow every room.
constexpr std::size_t kPacedBytes = std::size_t{64} * 1024;
constexpr std::size_t kPacedPackets = 512;
constexpr enet_uint32 kIdleWaitMs = 50;
constexpr enet_uint32 kPacingWaitMs = 1;
// ENet takes at most 256 datagrams from the socket in one service call. The rest wait in the socket, and what comes
// once that is full is lost, a newcomer's connect among it; so each turn reads on until the socket is empty, or this
// many calls have been made and the rooms get their turn.
constexpr int kMostServiceCalls = 16;
// Room for a stall of this thread on a busy machine, while floods go on arriving. The system may give less.
constexpr int kReceiveBufferBytes = 4 << 20;

// Requests that arrive during this pause leave in one datagram for each client instead of one each.
constexpr auto kGatherPause = std::chrono::microseconds(700);

// An address at its share has a connect answered at most this often; the rest go unanswered, and ENet's own resends
// bring them again. A crowd behind one address that comes straight back whenever it is let go or turned away then
// cannot keep the server busy with handshakes.
constexpr double kShareConnectSeconds = 0.05;

}  // namespace

class RoomServer::Host : private Transport {
public:
    Host(const std::string& address, std::uint16_t port) : seats(kSeats) {
        const std::string failure = "cannot serve rooms on " + address + ", UDP port " + std::to_string(port);
        ENetAddress local{ENET_HOST_ANY, port};
        if (enet_initialize() != 0 || enet_address_set_host(&local, address.c_str()) != 0) {
            throw std::system_error(std::make_error_code(std::errc::address_not_available), failure);
        }
        host = enet_host_create(&local, kSeats, kChannels, 0, 0);
        if (!host) throw std::system_error(errno, std::generic_category(), failure);
        host->maximumPacketSize = wire::kMaxRequestBytes;
        host->maximumWaitingData = kMaxUnreadBytes;
        host->intercept = &Host::Intercept;
        enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kReceiveBufferBytes);
    }

    ~Host() override {
        for (const auto& [id, peer] : peers) enet_peer_disconnect_now(peer, 0);
        enet_host_destroy(host);
    }

    std::uint16_t Port() const { return host->address.port; }

    void Serve(const std::stop_token& stop) {
        serving = this;
        for (bool pacing = false; !stop.stop_requested();) {
            const bool more = Receive(pacing ? kPacingWaitMs : kIdleWaitMs);
            KeepSeatsFree();
            DropSwamped();
            service.Tick(Now());
            pacing = Pace() || service.IsHolding();
            enet_host_flush(host);
            if (!more) std::this_thread::sleep_for(kGatherPause);
        }
    }

private:
    /// What we know of the client in one of ENet's peer slots.
    struct Seat {
        PeerId id = 0;  ///< 0 while the seat holds nobody who has been let in.
        double connectedAt = 0;
        std::size_t unsentBytes = 0;  ///< Handed to ENet and not yet sent, or for a reliable packet acknowledged.
        std::size_t unsentPackets = 0;
        std::deque<Bytes> waiting;  ///< Reliable packets in order, held back while ENet has enough of this client's.
        std::size_t waitingBytes = 0;
        bool swamped = false;       ///< Held more than its cap: given nothing more, and let go at the end of the turn.
        enet_uint32 handshake = 0;  ///< The connect identity of the handshake last seen here, and when.
        double handshakeSeenAt = 0;

        bool IsBusy() const { return unsentBytes >= kPacedBytes || unsentPackets >= kPacedPackets; }
        /// What this client's notices hold of our memory.
        std::size_t HeldBytes() const {
            return unsentBytes + unsentPackets * kSentOverheadBytes + waitingBytes +
                   waiting.size() * kWaitingOverheadBytes;
        }
    };

    /// Handles what has come, waiting for it at first. True when datagrams still wait in the socket.
    bool Receive(enet_uint32 waitMs) {
        for (int call = 0; call < kMostServiceCalls; ++call, waitMs = 0) {
            ENetEvent event;
            for (int got = enet_host_service(host, &event, waitMs); got > 0;
                 got = enet_host_check_events(host, &event)) {
                Handle(event);
            }
            enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
            if (enet_socket_wait(host->socket, &condition, 0) != 0 || !(condition & ENET_SOCKET_WAIT_RECEIVE)) {
                return false;
            }
        }
        return true;
    }

    void Handle(const ENetEvent& event) {
        Seat& seat = SeatOf(event.peer);
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            service.Received(seat.id, {event.packet->data, event.packet->dataLength}, Now());
            enet_packet_destroy(event.packet);
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            const PeerId id = Vacate(seat);
            if (peers.erase(id) > 0) service.Disconnected(id);
        } else if (event.data != wire::kVersion || !MakeRoomFor(event.peer)) {
            enet_peer_disconnect_now(event.peer, 0);
        } else {
            seat = {.id = ++lastId, .connectedAt = Now()};
            peers[seat.id] = event.peer;
            // ENet's own throttle would go on dropping poses long after a stall has passed.
            enet_peer_throttle_configure(event.peer, 5000, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
            service.Connected(seat.id, Now());
        }
    }

    void Send(PeerId id, const Bytes& bytes, Delivery delivery) override {
        const auto peer = peers.find(id);
        if (peer == peers.end()) return;
        Seat& seat = SeatOf(peer->second);
        // A turn can handle a long backlog of requests, after a stall of this thread: a client is cut off at its
        // cap as its notices are queued, not only once the turn is over.
        if (seat.swamped) return;
        if (delivery == Delivery::Reliable && (!seat.waiting.empty() || seat.IsBusy())) {
            seat.waiting.push_back(bytes);
            seat.waitingBytes += bytes.size();
        } else {
            Hand(peer->second, seat, bytes, delivery);
        }
        seat.swamped = seat.HeldBytes() > RoomServer::kMaxQueuedBytes;
    }

    void Hand(ENetPeer* peer, Seat& seat, const Bytes& bytes, Delivery delivery) {
        const enet_uint32 flags = delivery == Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
        if (!packet) return;

        seat.unsentBytes += bytes.size();
        ++seat.unsentPackets;
        packet->userData = &seat;
        packet->freeCallback = [](ENetPacket* done) {
            Seat& owner = *static_cast<Seat*>(done->userData);
            owner.unsentBytes -= done->dataLength;
            --owner.unsentPackets;
        };

        // ENet has one size limit for both directions, and ours is meant for what comes in.
        host->maximumPacketSize = wire::kMaxNoticeBytes;
        if (enet_peer_send(peer, static_cast<enet_uint8>(delivery), packet) != 0) enet_packet_destroy(packet);
        host->maximumPacketSize = wire::kMaxRequestBytes;
    }

    /// Hands ENet what each client has room for. True while some packets still wait.
    bool Pace() {
        bool more = false;
        for (Seat& seat : seats) {
            while (!seat.waiting.empty() && !seat.IsBusy()) {
                const Bytes bytes = std::move(seat.waiting.front());
                seat.waiting.pop_front();
                seat.waitingBytes -= bytes.size();
                Hand(peers.at(seat.id), seat, bytes, Delivery::Reliable);
            }
            more = more || !seat.waiting.empty();
        }
        return more;
    }

    void Drop(PeerId id) override {
        const auto peer = peers.extract(id);
        if (!peer) return;
        Vacate(SeatOf(peer.mapped()));
        enet_peer_disconnect_now(peer.mapped(), 0);
    }

    /// Empties a seat, and says who held it.
    static PeerId Vacate(Seat& seat) {
        seat.waiting.clear();
        seat.waitingBytes = 0;
        seat.swamped = false;
        return std::exchange(seat.id, 0);
    }

    void DropSwamped() {
        for (const Seat& seat : seats) {
            if (!seat.swamped && seat.HeldBytes() <= RoomServer::kMaxQueuedBytes) continue;
            const PeerId id = seat.id;
            Drop(id);
            service.Disconnected(id);
        }
    }

    /// Whether a newcomer may come in, letting another client go if need be. An address holds no more than its
    /// share: at its share, a newcomer takes the place of the client from its own address that has waited longest
    /// outside any room, or stays out. When every place is taken, the client that has waited longest outside any
    /// room goes, from the address that has the most such clients; failing that, the newest client of the address
    /// that holds the most, while it would still hold more than the newcomer's. So addresses that each keep under
    /// their share fill the server no more than one address alone could.
    bool MakeRoomFor(const ENetPeer* newcomer) {
        std::map<enet_uint32, std::size_t> held, outsiders;
        for (const auto& [id, peer] : peers) {
            ++held[peer->address.host];
            outsiders[peer->address.host] += !service.InRoom(id);
        }
        const std::size_t own = held[newcomer->address.host];
        const bool atShare = own >= RoomServer::kMaxClientsPerAddress;
        if (!atShare && peers.size() < kMaxClients) return true;

        const auto rank = [&](PeerId id, const ENetPeer* peer) -> std::optional<std::pair<std::size_t, double>> {
            const enet_uint32 address = peer->address.host;
            const double connectedAt = SeatOf(peer).connectedAt;
            const bool outside = !service.InRoom(id);
            if (atShare) {
                if (outside && address == newcomer->address.host) return std::pair{std::size_t{0}, -connectedAt};
            } else if (outside) {
                return std::pair{kMaxClients + outsiders[address], -connectedAt};
            } else if (held[address] > own + 1) {
                return std::pair{held[address], connectedAt};
            }
            return std::nullopt;
        };
        std::optional<std::pair<std::size_t, double>> best;
        PeerId chosen = 0;
        for (const auto& [id, peer] : peers) {
            const auto ranked = rank(id, peer);
            if (!ranked || (best && *ranked <= *best)) continue;
            best = ranked;
            chosen = id;
        }
        if (chosen == 0) return false;
        Drop(chosen);
        service.Disconnected(chosen);
        return true;
    }

    /// Gives up the oldest unfinished handshakes while fewer than `kSpareSeats` seats are free.
    void KeepSeatsFree() {
        std::vector<std::pair<double, ENetPeer*>> handshakes;
        std::size_t free = 0;
        for (ENetPeer* peer = host->peers; peer < host->peers + host->peerCount; ++peer) {
            free += peer->state == ENET_PEER_STATE_DISCONNECTED;
            if (peer->state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) continue;
            Seat& seat = SeatOf(peer);
            if (std::exchange(seat.handshake, peer->connectID) != peer->connectID) seat.handshakeSeenAt = Now();
            handshakes.emplace_back(seat.handshakeSeenAt, peer);
        }
        if (free >= kSpareSeats) return;
        std::ranges::sort(handshakes);
        for (auto handshake = handshakes.begin(); free < kSpareSeats && handshake != handshakes.end(); ++handshake) {
            enet_peer_reset(handshake->second);
            ++free;
        }
    }

    /// Lets ENet handle a datagram unless it is a connect that an address at its share sends too soon after another.
    static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent* /*event*/) {
        if (host->receivedDataLength < 2) return 0;
        const unsigned header = host->receivedData[0] << 8 | host->receivedData[1];
        if ((header & ENET_PROTOCOL_MAXIMUM_PEER_ID) != ENET_PROTOCOL_MAXIMUM_PEER_ID) return 0;  // for a seat in use
        return serving->IsConnectTooSoon(host->receivedAddress.host) ? 1 : 0;
    }

    bool IsConnectTooSoon(enet_uint32 address) {
        const auto held =
            std::ranges::count_if(peers, [&](const auto& peer) { return peer.second->address.host == address; });
        if (static_cast<std::size_t>(held) < RoomServer::kMaxClientsPerAddress) return false;
        std::erase_if(connectAnsweredAt, [&](const auto& seen) { return Now() - seen.second >= kShareConnectSeconds; });
        if (connectAnsweredAt.contains(address)) return true;
        connectAnsweredAt[address] = Now();
        return false;
    }

    Seat& SeatOf(const ENetPeer* peer) { return seats[peer->incomingPeerID]; }
    double Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); }

    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    ENetHost* host = nullptr;
    std::vector<Seat> seats;
    std::unordered_map<PeerId, ENetPeer*> peers;
    std::unordered_map<enet_uint32, double> connectAnsweredAt;  ///< For addresses that have reached their share.
    static thread_local inline Host* serving = nullptr;
    PeerId lastId = 0;
    RoomService service{*this};
};

RoomServer::RoomServer(const std::string& address, std::uint16_t port)
    : host(std::make_unique<Host>(address, port)), thread([this](const std::stop_token& stop) { host->Serve(stop); }) {}

RoomServer::~RoomServer() = default;

std::uint16_t RoomServer::Port() const { return host->Port(); }

double RoomServer::CpuSeconds() {
    clockid_t clock{};
    timespec used{};
    if (pthread_getcpuclockid(thread.native_handle(), &clock) == 0) clock_gettime(clock, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

}  // namespace tk::services
