#pragma once

#include "platform/room/RoomClient.h"
#include "platform/scene/Component.h"

namespace tk {

/// Gives an object one identity on every device of the room, through which they call each other's components.
class NetworkView : public Component {
public:
    /// A view without an identity, until `AllocateId`.
    NetworkView() = default;
    /// A view placed in a scene: the same name, which no other view there may have, is the same view on every device.
    explicit NetworkView(std::string_view name);

    /// 0 while it has none.
    ViewId Id() const { return id; }
    /// Takes an identity that no other device can have, owned by the local player. False outside a room.
    bool AllocateId();

    /// The owner's actor number; 0 for a view that is the room's.
    int Owner() const;
    /// The master client stands in for the room, and for an owner who has left.
    bool IsMine() const;
    /// For the owner and the master client.
    void TransferOwnership(int actor);

    /// Lets the room call `handler` for as long as `subscriber` lives, enabled or not, with who made the call: its
    /// actor number as the service stamped it and what it joined with, never what it says of itself. A call that runs
    /// here at once is the local player's. A call to a method that nobody handles, or with other arguments than the
    /// message's, is dropped.
    template <class Message>
    void On(Component& subscriber, std::function<void(const RoomPlayer& caller, const Message&)> handler) {
        onCall.Add(subscriber,
                   [&subscriber, handler](std::string_view method, const Values& arguments, const RoomPlayer& caller) {
                       if (method != Message::kMethod) return;
                       if (const auto message = FromValues<Message>(arguments))
                           subscriber.Guarded([&] { handler(caller, *message); });
                   });
    }
    /// `view->On<SubCleared>(*this, &Wall::RPC_SubCleared, race::FromSpectator)`: the method takes the message's fields
    /// in order, and runs only for a caller whose word `heeds` takes; without it, for anyone.
    template <class Message, class Self, class... Parameters>
    void On(Self& subscriber, void (Self::*method)(Parameters...), bool (*heeds)(const RoomPlayer&) = nullptr) {
        On<Message>(subscriber, [&subscriber, method, heeds](const RoomPlayer& caller, Message message) {
            if (heeds && !heeds(caller)) return;
            std::apply([&](auto&... fields) { (subscriber.*method)(static_cast<Parameters>(fields)...); },
                       message.Fields());
        });
    }

    /// A call to all runs here at once, unless it goes via the server. Outside a room it only runs here.
    template <class Message>
    void Call(const Message& message) {
        Call(Message::kMethod, Message::kTarget, ToValues(message));
    }
    void Call(std::string_view method, CallTarget target, const Values& arguments);

private:
    friend class RoomClient;

    void Awake() override;
    void Register();
    void Deliver(std::string_view method, const Values& arguments, const RoomPlayer& caller) const {
        onCall.Fire(method, arguments, caller);
    }

    ViewId id = 0;
    Event<std::string_view, const Values&, const RoomPlayer&> onCall;
};

}  // namespace tk
