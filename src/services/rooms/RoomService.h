#pragma once

#include <deque>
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
    /// Whether some member's requests wait for its budget, which the next `Tick` may hand on.
    bool IsHolding() const;

    /// Long enough to connect, be refused and ask again over a poor link.
    static constexpr double kLongestOutsideSeconds = 10;

    /// What a member may send into its room, so that one who floods is slowed before its receivers are swamped.
    /// Each request counts its bytes and `kRequestCostBytes` more, about what each notice it makes costs a receiver's
    /// queue. A racer sending its pose every frame of a fast device spends a sixth of the rate. A connection starts
    /// with nothing saved, so that coming back brings no fresh burst; the first words of a newcomer wait a
    /// millisecond or so.
    static constexpr double kSendBytesPerSecond = 128 * 1024;
    static constexpr double kSendBurstBytes = 256 * 1024;
    static constexpr std::size_t kRequestCostBytes = 64;
    /// Requests past the budget wait their turn, in order, up to this much with their costs; a member that sends
    /// more is let go.
    static constexpr std::size_t kMaxHeldBytes = std::size_t{1024} * 1024;

private:
    struct Client {
        double connectedAt = 0;
        double heardAt = 0;
        std::string room;   ///< Empty outside a room.
        double budget = 0;  ///< Bytes it may still send into its room, as of `budgetAt`.
        double budgetAt = 0;
        std::deque<Bytes> held;  ///< Requests for its room that wait for the budget, in order, as they came.
        std::size_t heldBytes = 0;
    };

    /// Hands a request to the client's room as its budget allows; lets the client go when too much waits.
    void Pace(PeerId peer, Client& client, wire::Request request, std::span<const std::uint8_t> packet, double now);
    /// Hands the client's room what the budget now allows of its waiting requests.
    void Release(PeerId peer, Client& client, double now);
    void LetGo(PeerId peer);

    std::optional<RoomError> Create(PeerId peer, wire::CreateRoom& request, double now);
    std::optional<RoomError> Join(PeerId peer, const std::string& name, RoomPlayer& player, double now);
    bool MayEnter(PeerId peer, const std::string& name, const RoomPlayer& player) const;

    Transport& transport;
    std::map<PeerId, Client> clients;
    std::map<std::string, HostedRoom>
        rooms;  ///< A room ends with its last player, so there are no more rooms than clients.
};

}  // namespace tk::services
