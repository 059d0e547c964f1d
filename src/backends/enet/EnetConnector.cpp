/*
 * Opens an ENet client to one server and wraps it as a link. No thread runs here: the handshake
 * and incoming packets advance only inside `Receive`, which must therefore be called regularly.
 * `Connect` returns before the server has answered, so a server that cannot be reached shows up
 * later as a closed link.
 */
#include "backends/enet/EnetConnector.h"

#include <enet/enet.h>

#include <chrono>

#include "platform/room/Wire.h"

namespace tk::backends {
namespace {

constexpr std::size_t kChannels = 2;  // One for each `Delivery`.
constexpr std::size_t kMaxUnreadBytes = std::size_t{4} * 1024 * 1024;

using HostPointer = std::unique_ptr<ENetHost, decltype(&enet_host_destroy)>;

class EnetLink : public RoomLink {
public:
    EnetLink(HostPointer host, ENetPeer* server) : host(std::move(host)), server(server) {}

    // This runs before the members are destroyed, so the host that holds the peer still exists.
    ~EnetLink() override {
        // If this one datagram is lost, the server notices our silence instead.
        enet_peer_disconnect_now(server, 0);
    }

    void Send(const Bytes& bytes, Delivery delivery) override {
        const enet_uint32 flags = delivery == Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
        if (!packet) return;
        // ENet owns the packet only if the send succeeds. Until the connection is up it fails, and
        // the packet is dropped.
        if (enet_peer_send(server, static_cast<enet_uint8>(delivery), packet) != 0) enet_packet_destroy(packet);
        enet_host_flush(host.get());
    }

    std::optional<Packet> Receive() override {
        ENetEvent event;
        // A timeout of 0 never waits. The loop passes over a connect event and goes on to the next
        // packet.
        while (!closed && enet_host_service(host.get(), &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                Packet packet{{event.packet->data, event.packet->data + event.packet->dataLength}, Now()};
                enet_packet_destroy(event.packet);
                return packet;
            }
            closed = event.type == ENET_EVENT_TYPE_DISCONNECT;
            // ENet's own throttle would go on dropping poses long after a stall has passed.
            if (!closed) enet_peer_throttle_configure(server, 5000, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
        }
        return std::nullopt;
    }

    bool IsClosed() const override { return closed; }

    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

private:
    HostPointer host;
    // Points into the host's memory and is valid only as long as the host.
    ENetPeer* server;
    bool closed = false;
};

}  // namespace

std::unique_ptr<RoomLink> EnetConnector::Connect() {
    ENetAddress address{ENET_HOST_ANY, port};
    if (enet_initialize() != 0 || enet_address_set_host(&address, host.c_str()) != 0) return nullptr;

    // Without an address the host is a client; it has one peer and no bandwidth limits.
    HostPointer client(enet_host_create(nullptr, 1, kChannels, 0, 0), enet_host_destroy);
    if (!client) return nullptr;
    client->maximumPacketSize = wire::kMaxNoticeBytes;
    client->maximumWaitingData = kMaxUnreadBytes;

    // The version travels with the connection request, where the server can read it.
    ENetPeer* server = enet_host_connect(client.get(), &address, kChannels, wire::kVersion);
    return server ? std::make_unique<EnetLink>(std::move(client), server) : nullptr;
}

}  // namespace tk::backends
