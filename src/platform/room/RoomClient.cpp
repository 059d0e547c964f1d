/*
 * Keeps this device's copy of the room in step with the service. Each frame, in the Receive phase,
 * `Run` pumps the connection and sets the room time; once the scene is ready, `Receive` reads
 * notices one by one, and each `Handle` updates the copy before it tells the listeners. Requests
 * go out through `Send`, which refuses them until the connection is established. Buffered calls
 * for a view that is not awake are held, and handed over before the next notice is read once a
 * view has registered.
 */
#include "platform/room/RoomClient.h"

#include <algorithm>

#include "platform/room/NetworkView.h"
#include "platform/room/RoomListener.h"

namespace tk {
namespace {

constexpr std::size_t kMaxKnownPlayers = 255;

// The struct itself counts too, so even a call without arguments weighs something and no sender's
// sum is 0 while a call of his is held.
std::size_t BytesOf(const wire::MethodCalled& notice) { return sizeof notice + wire::HeapBytes(notice); }

bool Fits(const Properties& properties) { return HeapBytes(properties) <= RoomClient::kMaxPropertyBytes; }

/// Properties as they would stand after `changes`, if they stay within bounds.
bool FitsWith(const Properties& properties, const Properties& changes) {
    // The merge is tried on a copy, so a refused change leaves the original as it was.
    Properties merged = properties;
    Merge(merged, changes);
    return Fits(merged);
}

/// Someone who arrives with more than anyone may hold is taken in with its number and nickname alone.
void Bound(RoomPlayer& player) {
    if (wire::HeapBytes(player) > RoomClient::kMaxPropertyBytes) player = {player.actor, player.nickname};
}

/// Who made a call, by the service's stamp: also for a call that is replayed after its sender has left.
RoomPlayer CallerOf(const wire::MethodCalled& notice) {
    RoomPlayer caller{notice.sender, {}, {}, notice.senderJoined};
    Bound(caller);
    return caller;
}

}  // namespace

template <class... Parameters, class... Arguments>
void RoomClient::Tell(void (RoomListener::*callback)(Parameters...), const Arguments&... arguments) {
    // A copy, because a listener may make another.
    for (const Ref<RoomListener>& listener : std::vector(listeners)) {
        // Checked just before its turn, since a listener called earlier in the round may have
        // stopped or destroyed this one.
        if (listener && listener->IsRunning()) listener->Guarded([&] { ((*listener).*callback)(arguments...); });
    }
}

RoomClient::RoomClient() {
    Device& device = Device::Current();
    // A scene loaded in frame 10 gives 11 here, and `SceneIsReady` asks for a later frame, so
    // notices are read from frame 12 on.
    device.onSceneLoaded.Add([this, &device] { firstFrameOfScene = device.clock.frame + 1; });
}

void RoomClient::Connect() {
    // `Disconnect` clears the outsider, so a nickname and properties set before connecting are put
    // aside and restored.
    RoomPlayer held = std::move(outsider);
    Disconnect();
    outsider = std::move(held);

    RoomConnector* connector = Device::Current().Find<RoomConnector>();
    if (auto link = connector ? connector->Connect() : nullptr) {
        connection.emplace(std::move(link));
    } else {
        failure = RoomError::NoServer;
    }
}

// Listeners and registered views stay. With `connected` false the loop in `Receive` ends, so a
// listener may call this in the middle of a round.
void RoomClient::Disconnect() {
    connection.reset();
    failure.reset();
    connected = false;
    outsider = {};
    room = {};
    heldCalls.clear();
    heldCallBytes = 0;
    heldCallBytesOf.clear();
}

void RoomClient::CreateRoom(const std::string& name, std::uint8_t maxPlayers) {
    // Also fails before the connection is established. The error is not told here but at the end
    // of a later pass through `Receive`.
    if (!Send(wire::CreateRoom{name, maxPlayers, outsider})) failure = RoomError::BadRequest;
}

void RoomClient::JoinRoom(const std::string& name) {
    if (!Send(wire::JoinRoom{name, outsider})) failure = RoomError::BadRequest;
}

const RoomPlayer* RoomClient::FindPlayer(int actor) const {
    const auto found = std::ranges::find(room.players, actor, &RoomPlayer::actor);
    return found == room.players.end() ? nullptr : &*found;
}

// The reference points into the player list or to the outsider, so it must not be kept across a
// change of the list.
const RoomPlayer& RoomClient::LocalPlayer() const {
    const RoomPlayer* member = FindPlayer(room.localActor);
    return member ? *member : outsider;
}

RoomPlayer* RoomClient::EditPlayer(int actor) { return const_cast<RoomPlayer*>(FindPlayer(actor)); }
RoomPlayer& RoomClient::EditLocalPlayer() { return const_cast<RoomPlayer&>(LocalPlayer()); }

void RoomClient::SetNickname(const std::string& nickname) {
    // Outside a room the outsider is edited without sending. In a room the local copy changes only
    // if the request went out, so it does not run ahead of a refused one.
    if (!InRoom() || Send(wire::SetNickname{nickname})) EditLocalPlayer().nickname = nickname;
}

void RoomClient::SetLocalProperties(const Properties& changes) {
    if (!InRoom()) Merge(outsider.joined, changes);  // what goes with the request to join
    if (!InRoom() || Send(wire::PlayerProperties{LocalActor(), changes})) Merge(EditLocalPlayer().properties, changes);
}

void RoomClient::SetPlayerProperties(int actor, const Properties& changes) {
    // The local copy is left alone here; it changes when the notice arrives.
    if (IsMaster()) Send(wire::PlayerProperties{actor, changes});
}

void RoomClient::SetRoomProperties(const Properties& changes) {
    if (IsMaster() && Send(wire::RoomProperties{changes})) Merge(room.properties, changes);
}

bool RoomClient::RaiseEvent(std::uint8_t code, Value payload, const EventOptions& options) {
    return InRoom() && code <= kLastAppEventCode &&
           Send(wire::RaiseEvent{code, std::move(payload), options}, options.delivery);
}

void RoomClient::LoadSceneForAll(const std::string& scene) {
    if (IsMaster()) Send(wire::RoomScene{scene});
}

void RoomClient::AddListener(RoomListener& listener) {
    std::erase_if(listeners, [](const Ref<RoomListener>& old) { return !old; });
    listeners.emplace_back(listener);
}

bool RoomClient::Send(wire::Request request, Delivery delivery) {
    // `connected` is true only while `connection` holds a value, which makes the dereference below
    // valid.
    if (!connected) return false;
    const bool sent = connection->Send(std::move(request), delivery);
    if (!sent) LogWarning("A room message was not sent: it is too long, too deep or holds a non-finite number.");
    return sent;
}

void RoomClient::Run(Phase phase) {
    if (phase != Phase::Receive) return;
    // Pumped even while a scene loads: pings go on, and notices wait in the connection.
    if (connection) connection->Pump();
    time = connection && connection->IsEstablished() ? connection->RoomTime() : time + FrameTime();
    if (SceneIsReady()) Receive();
}

bool RoomClient::SceneIsReady() const {
    const Device& device = Device::Current();
    return !device.IsLoadingScene() && device.clock.frame > firstFrameOfScene;
}

// Any listener may disconnect or load a scene, so each step looks again.
void RoomClient::Receive() {
    if (connection && !connected && connection->IsEstablished()) {
        // Set before the listeners hear of it, so that they can create or join a room from within
        // `OnConnected`.
        connected = true;
        Tell(&RoomListener::OnConnected);
    }
    while (connected && SceneIsReady()) {
        // Held calls are older than the next notice, so they go first. Their handlers may
        // disconnect, hence the second look at `connected`.
        DeliverHeldCalls();
        const auto notice = connected ? connection->NextNotice() : std::nullopt;
        if (!notice) break;
        std::visit([this](const auto& message) { this->Handle(message); }, *notice);
    }
    if (connection && connection->IsLost()) {
        // Worked out before `Disconnect`, which resets `connected`, and stored after it, because
        // that clears `failure` too.
        const RoomError error = connected ? RoomError::ConnectionLost : RoomError::NoServer;
        Disconnect();
        failure = error;
    }
    // Emptied before the telling, so a listener that connects again can leave a new failure
    // without its being wiped out.
    if (const auto error = std::exchange(failure, std::nullopt)) Tell(&RoomListener::OnRoomError, *error);
}

void RoomClient::Handle(const wire::Refused& notice) { Tell(&RoomListener::OnRoomError, notice.reason); }

void RoomClient::Handle(const wire::Joined& notice) {
    room = notice;
    std::ranges::for_each(room.players, Bound);
    if (!Fits(room.properties)) room.properties.clear();
    // From here on the local player is the entry in the room's list. View numbers start again,
    // since ids are built on the new actor number.
    outsider = {};
    viewsAllocated = 0;
    Tell(&RoomListener::OnJoinedRoom);
    Send(wire::Arrived{});
    // Takes the scene from the notice, as a listener may have left the room by now; the handler
    // then does nothing.
    if (!notice.scene.empty()) Handle(wire::RoomScene{notice.scene});
}

void RoomClient::Handle(const wire::PlayerEntered& notice) {
    if (!InRoom() || FindPlayer(notice.player.actor) || room.players.size() >= kMaxKnownPlayers) return;
    Bound(room.players.emplace_back(notice.player));
    std::ranges::sort(room.players, {}, &RoomPlayer::actor);
    // Sorting has moved the new entry, so it is found again by number. Listeners get a copy, which
    // outlives a disconnection by one of them.
    Tell(&RoomListener::OnPlayerEntered, RoomPlayer(*FindPlayer(notice.player.actor)));
}

void RoomClient::Handle(const wire::PlayerLeft& notice) {
    const RoomPlayer* leaving = FindPlayer(notice.actor);
    if (!leaving) return;
    const RoomPlayer gone = *leaving;
    std::erase_if(room.players, [&](const RoomPlayer& player) { return player.actor == gone.actor; });
    std::erase_if(room.owners, [&](const auto& owned) { return owned.second == gone.actor; });
    // `exchange` gives back the old master, so this is true only if the number changed.
    const bool handedOver = std::exchange(room.master, notice.master) != notice.master;

    Tell(&RoomListener::OnPlayerLeft, gone);
    // Looked up after `OnPlayerLeft`, whose listeners may have left the room and emptied the list.
    if (const RoomPlayer* master = FindPlayer(room.master); master && handedOver) {
        Tell(&RoomListener::OnMasterChanged, RoomPlayer(*master));
    }
}

void RoomClient::Handle(const wire::NicknameChanged& notice) {
    if (RoomPlayer* player = EditPlayer(notice.actor)) player->nickname = notice.nickname;
}

void RoomClient::Handle(const wire::EventRaised& notice) {
    if (!InRoom()) return;
    Tell(&RoomListener::OnEvent, RoomEvent{notice.code, notice.payload, notice.sender, notice.sender == room.master});
}

void RoomClient::Handle(const wire::MethodCalled& notice) {
    if (!InRoom()) return;
    Tell(&RoomListener::OnEvent, RoomEvent{kRemoteCallEventCode, {}, notice.sender, notice.sender == room.master});
    // With no view awake, a buffered call waits and any other is dropped.
    if (const NetworkView* view = FindView(notice.call.view)) {
        view->Deliver(notice.call.method, notice.call.arguments, CallerOf(notice));
    } else if (IsBuffered(notice.call.target)) {
        Hold(notice);
    }
}

void RoomClient::Hold(const wire::MethodCalled& notice) {
    const HeldCall& held = heldCalls.emplace_back(notice, BytesOf(notice));
    heldCallBytes += held.bytes;
    heldCallBytesOf[notice.sender] += held.bytes;
    // If sender 3 holds 2 MiB and sender 5 comes to hold 1 MiB and 100 bytes, the 3 MiB bound is
    // passed and sender 3's oldest call goes, though sender 5 made the last one. Bytes pick the
    // sender even when it is the count that is exceeded.
    while (heldCalls.size() > kMaxHeldCalls || heldCallBytes > kMaxHeldCallBytes) {
        const int greediest =
            std::ranges::max_element(heldCallBytesOf, {}, &decltype(heldCallBytesOf)::value_type::second)->first;
        const auto oldest =
            std::ranges::find(heldCalls, greediest, [](const HeldCall& call) { return call.notice.sender; });
        // Must come before the erase, as it reads the call's size and sender.
        Forget(*oldest);
        heldCalls.erase(oldest);
    }
}

void RoomClient::Forget(const HeldCall& held) {
    heldCallBytes -= held.bytes;
    std::size_t& ofSender = heldCallBytesOf[held.notice.sender];
    ofSender -= held.bytes;
    // Senders without held calls leave the map, so the greediest one found in `Hold` has a call to
    // give up.
    if (ofSender == 0) heldCallBytesOf.erase(held.notice.sender);
}

void RoomClient::Handle(const wire::PlayerProperties& notice) {
    RoomPlayer* player = EditPlayer(notice.actor);
    if (!player || !FitsWith(player->properties, notice.changes)) return;
    Merge(player->properties, notice.changes);
    Tell(&RoomListener::OnPlayerPropertiesChanged, RoomPlayer(*player), notice.changes);
}

void RoomClient::Handle(const wire::RoomProperties& notice) {
    if (!InRoom() || !FitsWith(room.properties, notice.changes)) return;
    Merge(room.properties, notice.changes);
    Tell(&RoomListener::OnRoomPropertiesChanged, notice.changes);
}

void RoomClient::Handle(const wire::RoomScene& notice) {
    Device& device = Device::Current();
    if (InRoom() && followsRoomScene && device.scene.Name() != notice.scene) device.LoadScene(notice.scene);
}

void RoomClient::Handle(const wire::ViewOwner& notice) {
    // Kept by id, so it also holds for a view that registers later.
    if (InRoom()) room.owners[notice.view] = notice.owner;
}

void RoomClient::DeliverHeldCalls() {
    // The flag is lowered before the pass. A handler that wakes another view raises it again,
    // which brings one more pass.
    while (std::exchange(viewHasWoken, false)) {
        // Which views are awake is settled first: a call that wakes one must not let its later calls overtake.
        std::vector<wire::MethodCalled> due;
        for (HeldCall& held : std::exchange(heldCalls, {})) {
            if (!FindView(held.notice.call.view)) {
                // Calls still waiting go back in their old order, and the byte counts stay as they
                // are; only due calls are taken off them.
                heldCalls.push_back(std::move(held));
                continue;
            }
            Forget(held);
            due.push_back(std::move(held.notice));
        }
        for (const wire::MethodCalled& notice : due) {
            const wire::CallMethod& call = notice.call;
            // Looked up again, because an earlier call may have destroyed the view; its remaining
            // due calls are then dropped.
            if (const NetworkView* view = FindView(call.view))
                view->Deliver(call.method, call.arguments, CallerOf(notice));
        }
    }
}

NetworkView* RoomClient::FindView(ViewId id) const {
    const auto found = views.find(id);
    return found == views.end() ? nullptr : found->second.Get();
}

}  // namespace tk
