#pragma once

#include <deque>

#include "platform/room/RoomClock.h"
#include "platform/room/RoomLink.h"
#include "platform/room/Wire.h"

namespace tk {

/// A conversation with the room service: keeps it alive, follows its clock, and holds its notices until they are read.
class RoomConnection {
public:
    explicit RoomConnection(std::unique_ptr<RoomLink> opened);

    /// Takes in what has arrived, and pings when that is due. Call it every frame.
    void Pump();
    std::optional<wire::Notice> NextNotice();

    /// False, and nothing is sent, when the service would drop the request unread.
    bool Send(wire::Request request, Delivery delivery = Delivery::Reliable);

    /// The service has answered, so its clock is known.
    bool IsEstablished() const { return clock.SampleCount() > 0; }
    bool IsLost() const;
    double RoomTime() { return clock.Read(link->Now()); }

private:
    std::unique_ptr<RoomLink> link;
    RoomClock clock;
    std::deque<wire::Notice> notices;
    double heardAt;
    double nextPingAt;
};

}  // namespace tk
