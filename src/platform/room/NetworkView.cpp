/*
 * Gives views their identities, enters them in the room client's table, and turns a call into a
 * message, a local delivery or both. A placed view has its id from the constructor and registers
 * on waking; one without registers as soon as `AllocateId` succeeds. Registering raises
 * `viewHasWoken`, upon which the client hands over the buffered calls it held.
 */
#include "platform/room/NetworkView.h"

namespace tk {
namespace {

/// FNV-1a with the sign bit set, which keeps placed views apart from allocated ones.
ViewId IdOfName(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<ViewId>(hash | 0x80000000u);
}

}  // namespace

NetworkView::NetworkView(std::string_view name) : id(IdOfName(name)) {}

void NetworkView::Awake() {
    if (id != 0) Register();
}

void NetworkView::Register() {
    RoomClient& client = Room();
    if (const NetworkView* other = client.FindView(id); other && other != this) {
        LogError("The network views of {} and {} have the same identity.", other->object().name, object().name);
        return;
    }
    std::erase_if(client.views, [](const auto& entry) { return !entry.second; });
    client.views[id] = this;
    client.viewHasWoken = true;
}

bool NetworkView::AllocateId() {
    RoomClient& client = Room();
    const std::int64_t next = std::int64_t{client.LocalActor()} * wire::kViewsPerActor + client.viewsAllocated + 1;
    // Actor 2's first id is 2 * kViewsPerActor + 1. The next multiple of kViewsPerActor is
    // refused, as it would run into actor 3's range. A refusal uses up no number.
    if (id != 0 || !client.InRoom() || next % wire::kViewsPerActor == 0 || !std::in_range<ViewId>(next)) return false;
    ++client.viewsAllocated;
    id = static_cast<ViewId>(next);
    Register();
    return true;
}

int NetworkView::Owner() const { return wire::OwnerOf(id, Room().room.owners); }

bool NetworkView::IsMine() const {
    const RoomClient& client = Room();
    if (id == 0) return false;
    return client.FindPlayer(Owner()) ? Owner() == client.LocalActor() : client.IsMaster();
}

void NetworkView::TransferOwnership(int actor) {
    if (id != 0 && Room().InRoom()) Room().Send(wire::ViewOwner{id, actor});
}

void NetworkView::Call(std::string_view method, CallTarget target, const Values& arguments) {
    const bool shared = id != 0 && Room().InRoom();
    if (shared) Room().Send(wire::CallMethod{id, std::string(method), arguments, target});

    // A shared call via the server runs here when its notice comes back; unshared, no notice will
    // come, so it runs now.
    const bool runsHere = target == CallTarget::All || target == CallTarget::AllBuffered ||
                          (target == CallTarget::AllBufferedViaServer && !shared);
    if (runsHere) Deliver(method, arguments, Room().LocalPlayer());
}

}  // namespace tk
