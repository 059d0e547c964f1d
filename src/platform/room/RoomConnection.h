#pragma once

#include <deque>

#include "platform/room/RoomClock.h"
#include "platform/room/RoomLink.h"
#include "platform/room/Wire.h"

namespace tk {

/// A conversation with the room service: keeps it alive, follows its clock, and holds its notices until they are read.
class RoomConnection {
public:
    /// Decoded notices wait for the device up to these bounds; the rest stay with the link as they came.
    static constexpr std::size_t kMaxWaitingNotices = 16384;
    static constexpr std::size_t kMaxWaitingBytes = std::size_t{2} * 1024 * 1024;

    explicit RoomConnection(std::unique_ptr<RoomLink> opened);

    /// Takes in what has arrived, and pings when that is due. Call it every frame.
    void Pump();
    /// Takes in more when none is waiting, so a device that reads them all each frame falls behind no flood.
    std::optional<wire::Notice> NextNotice();
    std::size_t WaitingBytes() const { return waitingBytes; }

    /// False, and nothing is sent, when the service would drop the request unread.
    bool Send(wire::Request request, Delivery delivery = Delivery::Reliable);

    /// The service has answered, so its clock is known.
    bool IsEstablished() const { return clock.SampleCount() > 0; }
    bool IsLost() const;
    double RoomTime() { return clock.Read(link->Now()); }

private:
    void TakeIn();

    std::unique_ptr<RoomLink> link;
    RoomClock clock;
    struct Waiting {
        wire::Notice notice;
        std::size_t bytes = 0;
    };
    std::deque<Waiting> notices;
    std::size_t waitingBytes = 0;
    double heardAt;
    double nextPingAt;
};

}  // namespace tk
