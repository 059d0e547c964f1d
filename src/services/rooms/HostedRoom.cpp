/*
 * Applies the requests of a room's members to its shared state and sends the resulting notices
 * through the Transport. Enter adds a member and gives it the current state and history; Handle
 * finds the sender by its peer, introduces it if need be and picks the Apply overload for the
 * message. Cached events and buffered calls also go into the history, as encoded packets, for
 * later entrants. Tick introduces silent members and reports refusals. The first member is the
 * master, so Master() needs a room that is not empty.
 */
#include "services/rooms/HostedRoom.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <fmt/format.h>

namespace tk::services {
namespace {

constexpr double kLongestUnseenSeconds = 2;
constexpr double kRefusalReportSeconds = 10;  // Refused requests are told of at most once in this long.

// Merges into a copy, so that a change that would pass the limit leaves the original as it was.
// The limit holds for the merged result, not for the change alone.
bool TryMerge(Properties& properties, const Properties& changes) {
    Properties merged = properties;
    Merge(merged, changes);
    if (wire::EncodedSize(merged) > HostedRoom::kMaxPropertyBytes) return false;
    properties = std::move(merged);
    return true;
}

bool Reaches(const EventOptions& options, int sender, int actor) {
    switch (options.receivers) {
        case Receivers::Others: return actor != sender;
        case Receivers::All: return true;
        case Receivers::Actors: return std::ranges::count(options.actors, actor) > 0;
    }
    return false;
}

}  // namespace

HostedRoom::HostedRoom(Transport& transport, std::string name, std::size_t maxPlayers)
    : transport(transport), name(std::move(name)), maxPlayers(std::min(maxPlayers, kMaxPlayers)) {}

void HostedRoom::Enter(PeerId peer, RoomPlayer player, double now) {
    player.actor = ++lastActor;
    // A snapshot that later property changes do not touch; it goes out with every method call this
    // player makes.
    player.joined = player.properties;
    members.push_back({peer, std::move(player), now});

    wire::Joined joined{name, lastActor, Master(), {}, properties, scene, owners};
    for (const Member& member : members) {
        // If actor 2 has not been introduced when actor 3 enters, 3 is told of 1 and itself, and
        // hears of 2 through PlayerEntered later.
        if (member.introduced || member.peer == peer) joined.players.push_back(member.player);
    }
    // Whoever is first in the list is thus always introduced, which Leave relies on.
    if (members.size() == 1) members.front().introduced = true;

    transport.Send(peer, wire::EncodeNotice(std::move(joined)), Delivery::Reliable);
    for (const Remembered& entry : history) transport.Send(peer, entry.packet, Delivery::Reliable);
}

// The others hear of a newcomer with its first word, not at the door. What it says about itself on joining is then
// applied before anything they answer, instead of racing with it.
void HostedRoom::Introduce(Member& member) {
    if (std::exchange(member.introduced, true)) return;
    Broadcast(wire::PlayerEntered{member.player}, member.player.actor);
}

void HostedRoom::Tick(double now) {
    for (Member& member : members) {
        if (now - member.enteredAt > kLongestUnseenSeconds) Introduce(member);
    }
    ReportRefusals(now);
}

void HostedRoom::Refuse(const Member& sender) {
    ++refusals;
    lastRefused = sender.player.actor;
}

void HostedRoom::ReportRefusals(double now) {
    // After a report at time 100, refusals go on being counted but are not reported before 110.
    if (refusals == 0 || now < quietUntil) return;
    fmt::print(stderr, "rooms: refused {} requests that only the master client may make, the last from actor {}\n",
               refusals, lastRefused);
    refusals = 0;
    quietUntil = now + kRefusalReportSeconds;
}

void HostedRoom::Leave(PeerId peer) {
    const Member* member = WithPeer(peer);
    if (!member) return;
    // Copied out because erasing from the vector invalidates the pointer.
    const int actor = member->player.actor;
    const bool known = member->introduced;
    std::erase_if(members, [&](const Member& other) { return other.peer == peer; });
    std::erase_if(owners, [&](const auto& owned) { return owned.second == actor; });
    // A member that was not introduced cannot have been the master, and the others were not sent
    // its PlayerEntered, so there is nothing to announce.
    if (members.empty() || !known) return;

    // The new master may still be unannounced, and must be known before PlayerLeft names it.
    Introduce(members.front());
    Broadcast(wire::PlayerLeft{actor, Master()});
}

void HostedRoom::Handle(PeerId peer, wire::Request request) {
    Member* sender = WithPeer(peer);
    if (!sender) return;
    Introduce(*sender);
    std::visit(
        [&](auto& message) {
            // A request type without an Apply overload is ignored, though it has still introduced
            // its sender.
            if constexpr (requires { this->Apply(*sender, message); }) this->Apply(*sender, message);
        },
        request);
}

void HostedRoom::Apply(Member& sender, wire::SetNickname& request) {
    if (request.nickname.size() > wire::kMaxNameBytes) return;
    sender.player.nickname = request.nickname;
    Broadcast(wire::NicknameChanged{sender.player.actor, request.nickname});
}

void HostedRoom::Apply(Member& sender, wire::RaiseEvent& request) {
    if (request.code > kLastAppEventCode) return;
    const int actor = sender.player.actor;
    const EventOptions& options = request.options;
    Bytes packet = wire::EncodeNotice(wire::EventRaised{actor, request.code, std::move(request.payload)});
    for (const Member& member : members) {
        if (Reaches(options, actor, member.player.actor)) transport.Send(member.peer, packet, options.delivery);
    }
    // What was meant for chosen players is not shown to whoever comes later.
    if (options.cached && options.receivers != Receivers::Actors) Remember({std::move(packet), actor, request.code});
}

void HostedRoom::Apply(Member& sender, wire::CallMethod& request) {
    const int actor = sender.player.actor;
    const CallTarget target = request.target;
    Bytes packet = wire::EncodeNotice(wire::MethodCalled{actor, std::move(request), sender.player.joined});
    // Actor numbers start at 1, so 0 leaves nobody out and the caller gets its own call back from
    // the server.
    Broadcast(packet, target == CallTarget::AllBufferedViaServer ? 0 : actor);
    if (IsBuffered(target)) Remember({std::move(packet), actor, std::nullopt});
}

void HostedRoom::Apply(Member& sender, wire::PlayerProperties& request) {
    Member* subject = WithActor(request.actor);
    if (!subject) return;
    if (subject != &sender && sender.player.actor != Master()) return Refuse(sender);
    if (TryMerge(subject->player.properties, request.changes)) Broadcast(std::move(request));
}

void HostedRoom::Apply(Member& sender, wire::RoomProperties& request) {
    if (sender.player.actor != Master()) return Refuse(sender);
    if (TryMerge(properties, request.changes)) Broadcast(std::move(request));
}

void HostedRoom::Apply(Member& sender, wire::RoomScene& request) {
    if (sender.player.actor != Master()) return Refuse(sender);
    if (request.scene.size() > wire::kMaxNameBytes) return;
    if (std::exchange(scene, request.scene) != request.scene) Broadcast(std::move(request));
}

void HostedRoom::Apply(Member& sender, wire::ViewOwner& request) {
    const int actor = sender.player.actor;
    const bool allowed = actor == Master() || actor == wire::OwnerOf(request.view, owners);
    // With the table full at 1024 views, a view already listed can still change hands.
    const bool fits = owners.size() < kMaxOwnedViews || owners.contains(request.view);
    if (!allowed) return Refuse(sender);
    if (!fits || !WithActor(request.owner)) return;
    owners[request.view] = request.owner;
    Broadcast(request);
}

void HostedRoom::Remember(Remembered entry) {
    // A cached event replaces the same sender's earlier one with the same code and moves to the
    // back. Buffered calls have no code, so they pile up until the bound trims them.
    if (entry.eventCode) {
        const auto older = std::ranges::find_if(history, [&](const Remembered& other) {
            return other.sender == entry.sender && other.eventCode == entry.eventCode;
        });
        if (older != history.end()) {
            historyBytes -= older->packet.size();
            history.erase(older);
        }
    }
    historyBytes += entry.packet.size();
    history.push_back(std::move(entry));
    // historyBytes is the sum of the packet sizes, so the front's size is subtracted before it is
    // popped. An entry larger than the whole bound pushes out everything, itself included.
    for (; historyBytes > kMaxHistoryBytes; history.pop_front()) historyBytes -= history.front().packet.size();
}

void HostedRoom::Broadcast(wire::Notice notice, int exceptActor) {
    Broadcast(wire::EncodeNotice(std::move(notice)), exceptActor);
}

void HostedRoom::Broadcast(const Bytes& packet, int exceptActor) {
    for (const Member& member : members) {
        if (member.player.actor != exceptActor) transport.Send(member.peer, packet, Delivery::Reliable);
    }
}

// The pointer goes into the vector and holds only until a member enters or leaves.
HostedRoom::Member* HostedRoom::WithPeer(PeerId peer) {
    const auto found = std::ranges::find(members, peer, &Member::peer);
    return found == members.end() ? nullptr : &*found;
}

HostedRoom::Member* HostedRoom::WithActor(int actor) {
    const auto found = std::ranges::find(members, actor, [](const Member& member) { return member.player.actor; });
    return found == members.end() ? nullptr : &*found;
}

}  // namespace tk::services
