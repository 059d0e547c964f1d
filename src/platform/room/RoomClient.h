#pragma once

#include <deque>

#include "platform/device/Device.h"
#include "platform/room/RoomConnection.h"
#include "platform/room/RoomMessage.h"

namespace tk {

class NetworkView;
class RoomListener;

/// The device's seat in a room. Results and the others' doings come to every `RoomListener` at the start of a frame.
/// While a scene loads, and until its components have started, they wait.
class RoomClient : public System {
public:
    /// What the others can make this device hold. Buffered calls wait for their views up to these bounds, in count and
    /// in decoded bytes; past them the sender who holds the most makes way, oldest call first.
    static constexpr std::size_t kMaxHeldCalls = 8192;
    static constexpr std::size_t kMaxHeldCallBytes = std::size_t{3} * 1024 * 1024;
    /// A player's properties, decoded, and the room's. A change that would take them past this is not taken.
    static constexpr std::size_t kMaxPropertyBytes = std::size_t{64} * 1024;

    /// Whether this device loads the scene that the master client chooses.
    bool followsRoomScene = false;

    RoomClient();

    /// Connects afresh through the device's `RoomConnector`. Ends in `OnConnected` or `OnRoomError`.
    void Connect();
    /// Leaves the room too, and forgets the local player's properties. No listener is called.
    void Disconnect();
    bool IsConnected() const { return connected; }

    /// Each ends in `OnJoinedRoom` or `OnRoomError`.
    void CreateRoom(const std::string& name, std::uint8_t maxPlayers);
    void JoinRoom(const std::string& name);
    bool InRoom() const { return room.localActor != 0; }
    const std::string& RoomName() const { return room.name; }

    /// The room clock, in seconds: the same on every device and throughout a frame, and never running backwards while
    /// connected. Without a connection it runs on by itself.
    double Time() const { return time; }

    /// In order of actor number, the local player among them; empty outside a room. Good until the next frame.
    const std::vector<RoomPlayer>& Players() const { return room.players; }
    const RoomPlayer* FindPlayer(int actor) const;
    /// Has actor number 0 outside a room.
    const RoomPlayer& LocalPlayer() const;
    int LocalActor() const { return room.localActor; }
    bool IsMaster() const { return InRoom() && room.master == room.localActor; }

    // A device reads its own writes at once. The callbacks come back through the service, in one order for everyone.

    /// Outside a room, the nickname and the local properties are held, and go with the request to create or join;
    /// those are then the local player's `joined`.
    void SetNickname(const std::string& nickname);
    void SetLocalProperties(const Properties& changes);
    /// Master client only.
    void SetPlayerProperties(int actor, const Properties& changes);
    /// Master client only.
    void SetRoomProperties(const Properties& changes);
    const Value& RoomProperty(std::string_view key) const { return Lookup(room.properties, key); }

    /// False outside a room, or for an event that the service would not take.
    bool RaiseEvent(std::uint8_t code, Value payload, const EventOptions& options);
    template <class Message>
    bool Raise(const Message& message, const EventOptions& options) {
        return RaiseEvent(Message::kCode, ToPayload(message), options);
    }
    template <class Message>
    bool Raise(const Message& message) {
        return Raise(message, message.Options());
    }

    /// Master client only: every device that follows the room's scene loads it, also one that joins later.
    /// `Device::LoadScene` stays on its own device.
    void LoadSceneForAll(const std::string& scene);

    /// The buffered calls that wait for a view to wake, and what they take, decoded.
    std::size_t HeldCalls() const { return heldCalls.size(); }
    std::size_t HeldCallBytes() const { return heldCallBytes; }

    void Run(Phase phase) override;

private:
    friend class NetworkView;
    friend class RoomListener;

    void AddListener(RoomListener& listener);
    template <class... Parameters, class... Arguments>
    void Tell(void (RoomListener::*callback)(Parameters...), const Arguments&... arguments);

    bool Send(wire::Request request, Delivery delivery = Delivery::Reliable);
    void Receive();
    bool SceneIsReady() const;
    void DeliverHeldCalls();
    void Hold(const wire::MethodCalled& call);
    NetworkView* FindView(ViewId id) const;
    RoomPlayer* EditPlayer(int actor);
    RoomPlayer& EditLocalPlayer();

    void Handle(const wire::Pong&) {}
    void Handle(const wire::Refused& notice);
    void Handle(const wire::Joined& notice);
    void Handle(const wire::PlayerEntered& notice);
    void Handle(const wire::PlayerLeft& notice);
    void Handle(const wire::NicknameChanged& notice);
    void Handle(const wire::EventRaised& notice);
    void Handle(const wire::MethodCalled& notice);
    void Handle(const wire::PlayerProperties& notice);
    void Handle(const wire::RoomProperties& notice);
    void Handle(const wire::RoomScene& notice);
    void Handle(const wire::ViewOwner& notice);

    std::optional<RoomConnection> connection;
    std::optional<RoomError> failure;  ///< Told at the start of the next frame.
    bool connected = false;
    double time = 0;
    std::uint64_t firstFrameOfScene = 0;

    RoomPlayer outsider;  ///< The local player while it is in no room.
    wire::Joined room;    ///< As we found it, and kept up to date since.

    std::vector<Ref<RoomListener>> listeners;
    std::map<ViewId, Ref<NetworkView>> views;
    struct HeldCall {
        wire::MethodCalled notice;
        std::size_t bytes = 0;
    };
    void Forget(const HeldCall& held);

    std::deque<HeldCall> heldCalls;  ///< Buffered calls whose view has not woken.
    std::size_t heldCallBytes = 0;
    std::map<int, std::size_t> heldCallBytesOf;  ///< by sender
    bool viewHasWoken = false;
    int viewsAllocated = 0;
};

/// The current device's room client.
inline RoomClient& Room() { return Device::Current().Get<RoomClient>(); }

}  // namespace tk
