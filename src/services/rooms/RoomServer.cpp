#include "services/rooms/RoomServer.h"

#include <enet/enet.h>
#include <pthread.h>

#include <chrono>
#include <system_error>
#include <unordered_map>

#include "services/rooms/RoomService.h"

namespace tk::services {
namespace {

constexpr std::size_t kMaxClients = 256;
constexpr std::size_t kChannels = 2;  // One for each `Delivery`, so that a resend never holds up a pose.
constexpr std::size_t kMaxUnreadBytes = std::size_t{256} * 1024;
constexpr std::size_t kMaxUnsentBytes = std::size_t{4} * 1024 * 1024;
constexpr enet_uint32 kIdleWaitMs = 50;

// Requests that arrive during this pause leave in one datagram for each client instead of one each.
constexpr auto kGatherPause = std::chrono::microseconds(700);

}  // namespace

class RoomServer::Host : private Transport {
public:
    Host(const std::string& address, std::uint16_t port) : seats(kMaxClients) {
        const std::string failure = "cannot serve rooms on " + address + ", UDP port " + std::to_string(port);
        ENetAddress local{ENET_HOST_ANY, port};
        if (enet_initialize() != 0 || enet_address_set_host(&local, address.c_str()) != 0) {
            throw std::system_error(std::make_error_code(std::errc::address_not_available), failure);
        }
        host = enet_host_create(&local, kMaxClients, kChannels, 0, 0);
        if (!host) throw std::system_error(errno, std::generic_category(), failure);
        host->maximumPacketSize = wire::kMaxRequestBytes;
        host->maximumWaitingData = kMaxUnreadBytes;
    }

    ~Host() override {
        for (const auto& [id, peer] : peers) enet_peer_disconnect_now(peer, 0);
        enet_host_destroy(host);
    }

    std::uint16_t Port() const { return host->address.port; }

    void Serve(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            ENetEvent event;
            for (int got = enet_host_service(host, &event, kIdleWaitMs); got > 0;
                 got = enet_host_check_events(host, &event)) {
                Handle(event);
            }
            DropSwamped();
            service.Tick(Now());
            enet_host_flush(host);
            std::this_thread::sleep_for(kGatherPause);
        }
    }

private:
    /// What we know of the client in one of ENet's peer slots.
    struct Seat {
        PeerId id = 0;
        std::size_t unsentBytes = 0;
    };

    void Handle(const ENetEvent& event) {
        Seat& seat = SeatOf(event.peer);
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            service.Received(seat.id, {event.packet->data, event.packet->dataLength}, Now());
            enet_packet_destroy(event.packet);
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            peers.erase(seat.id);
            service.Disconnected(seat.id);
        } else if (event.data != wire::kVersion) {
            enet_peer_disconnect_now(event.peer, 0);
        } else {
            seat.id = ++lastId;
            peers[seat.id] = event.peer;
            // ENet's own throttle would go on dropping poses long after a stall has passed.
            enet_peer_throttle_configure(event.peer, 5000, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
            service.Connected(seat.id, Now());
        }
    }

    void Send(PeerId id, const Bytes& bytes, Delivery delivery) override {
        const auto peer = peers.find(id);
        if (peer == peers.end()) return;
        const enet_uint32 flags = delivery == Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
        if (!packet) return;

        Seat& seat = SeatOf(peer->second);
        seat.unsentBytes += bytes.size();
        packet->userData = &seat;
        packet->freeCallback = [](ENetPacket* done) {
            static_cast<Seat*>(done->userData)->unsentBytes -= done->dataLength;
        };

        // ENet has one size limit for both directions, and ours is meant for what comes in.
        host->maximumPacketSize = wire::kMaxNoticeBytes;
        if (enet_peer_send(peer->second, static_cast<enet_uint8>(delivery), packet) != 0) enet_packet_destroy(packet);
        host->maximumPacketSize = wire::kMaxRequestBytes;
    }

    void Drop(PeerId id) override {
        if (const auto peer = peers.extract(id)) enet_peer_disconnect_now(peer.mapped(), 0);
    }

    void DropSwamped() {
        for (const Seat& seat : seats) {
            if (seat.unsentBytes <= kMaxUnsentBytes) continue;
            Drop(seat.id);
            service.Disconnected(seat.id);
        }
    }

    Seat& SeatOf(const ENetPeer* peer) { return seats[peer->incomingPeerID]; }
    double Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); }

    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    ENetHost* host = nullptr;
    std::vector<Seat> seats;
    std::unordered_map<PeerId, ENetPeer*> peers;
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
