#pragma once

#include <deque>
#include <map>

#include "platform/room/Wire.h"
#include "services/rooms/Transport.h"

namespace tk::services {

/// One room: who is in it, what it remembers, and who may change what. A request that is not allowed, or that would
/// take a table over its bound, is dropped. Only the master client changes what is not its own: another player's
/// properties, the room's properties, its scene and the owners of views it does not own.
class HostedRoom {
public:
    static constexpr std::size_t kMaxPlayers = 32;
    static constexpr std::size_t kMaxPropertyBytes = 8192;  ///< For each player, and for the room.
    static constexpr std::size_t kMaxOwnedViews = 1024;
    static constexpr std::size_t kMaxHistoryBytes = std::size_t{256} * 1024;  ///< The oldest entries make way.

    HostedRoom(Transport& transport, std::string name, std::size_t maxPlayers);

    bool IsEmpty() const { return members.empty(); }
    bool IsFull() const { return members.size() >= maxPlayers; }

    void Enter(PeerId peer, RoomPlayer player, double now);
    void Leave(PeerId peer);
    void Handle(PeerId peer, wire::Request request);
    void Tick(double now);

private:
    struct Member {
        PeerId peer;
        RoomPlayer player;
        double enteredAt;
        bool introduced = false;
    };

    /// A cached event or a buffered call, as it is replayed to a newcomer.
    struct Remembered {
        Bytes packet;
        int sender;
        std::optional<std::uint8_t> eventCode;
    };

    void Apply(Member& sender, wire::SetNickname& request);
    void Apply(Member& sender, wire::RaiseEvent& request);
    void Apply(Member& sender, wire::CallMethod& request);
    void Apply(Member& sender, wire::PlayerProperties& request);
    void Apply(Member& sender, wire::RoomProperties& request);
    void Apply(Member& sender, wire::RoomScene& request);
    void Apply(Member& sender, wire::ViewOwner& request);

    void Introduce(Member& member);
    void Refuse(const Member& sender);
    void ReportRefusals(double now);
    void Remember(Remembered entry);
    void Broadcast(wire::Notice notice, int exceptActor = 0);
    void Broadcast(const Bytes& packet, int exceptActor);
    Member* WithPeer(PeerId peer);
    Member* WithActor(int actor);
    int Master() const { return members.front().player.actor; }

    Transport& transport;
    std::string name;
    std::size_t maxPlayers;
    std::vector<Member> members;  ///< In order of entry; the first is the master client.
    int lastActor = 0;
    Properties properties;
    std::string scene;
    std::map<ViewId, int> owners;
    std::deque<Remembered> history;
    std::size_t historyBytes = 0;
    int refusals = 0;  ///< Since the last report.
    int lastRefused = 0;
    double quietUntil = 0;
};

}  // namespace tk::services
