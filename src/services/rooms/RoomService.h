#pragma once

#include <map>
#include <span>

#include "services/rooms/HostedRoom.h"

namespace tk::services {

/// The room service without its sockets: packets and the time go in, packets come out through the transport.
/// `now` is in seconds and is the room clock of every room.
class RoomService {
public:
    explicit RoomService(Transport& transport) : transport(transport) {}

    void Connected(PeerId peer, double now);
    void Received(PeerId peer, std::span<const std::uint8_t> packet, double now);
    void Disconnected(PeerId peer);

    /// Gives up clients that have gone silent, and those that have been in no room for `kLongestOutsideSeconds`.
    /// Call it several times a second.
    void Tick(double now);

    bool InRoom(PeerId peer) const;

    /// Long enough to connect, be refused and ask again over a poor link.
    static constexpr double kLongestOutsideSeconds = 10;

private:
    struct Client {
        double connectedAt = 0;
        double heardAt = 0;
        std::string room;  ///< Empty outside a room.
    };

    std::optional<RoomError> Create(PeerId peer, wire::CreateRoom& request, double now);
    std::optional<RoomError> Join(PeerId peer, const std::string& name, RoomPlayer& player, double now);
    bool MayEnter(PeerId peer, const std::string& name, const RoomPlayer& player) const;

    Transport& transport;
    std::map<PeerId, Client> clients;
    std::map<std::string, HostedRoom>
        rooms;  ///< A room ends with its last player, so there are no more rooms than clients.
};

}  // namespace tk::services
