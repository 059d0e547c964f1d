#pragma once

#include "platform/room/RoomClient.h"
#include "platform/scene/Component.h"

namespace tk {

/// A component that hears what happens in the room for as long as it is enabled. It needs no subscribing.
class RoomListener : public Component {
protected:
    RoomListener() { Room().AddListener(*this); }

    /// Rooms can be created and joined from now on.
    virtual void OnConnected() {}
    virtual void OnJoinedRoom() {}
    /// After `NoServer` and `ConnectionLost` the client is disconnected; after the others it is outside any room.
    virtual void OnRoomError(RoomError) {}

    virtual void OnPlayerEntered(const RoomPlayer&) {}
    /// The player is off the list, and the master client is already the new one.
    virtual void OnPlayerLeft(const RoomPlayer&) {}
    virtual void OnMasterChanged(const RoomPlayer& /*master*/) {}

    /// Comes for every write, the local player's included, even when the value stays the same.
    virtual void OnPlayerPropertiesChanged(const RoomPlayer&, const Properties& /*changes*/) {}
    virtual void OnRoomPropertiesChanged(const Properties& /*changes*/) {}
    virtual void OnEvent(const RoomEvent&) {}

private:
    friend class RoomClient;
};

}  // namespace tk
