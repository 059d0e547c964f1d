#pragma once

#include <memory>
#include <optional>

#include "platform/room/RoomTypes.h"

namespace tk {

/// One connection to the room service. Destroying it hangs up.
class RoomLink {
public:
    struct Packet {
        Bytes bytes;
        double arrivedAt = 0;  ///< On the clock of `Now`.
    };

    virtual ~RoomLink() = default;

    /// Reliable packets arrive once and in order. Whatever is sent before the service has answered may be lost.
    virtual void Send(const Bytes& packet, Delivery delivery) = 0;
    virtual std::optional<Packet> Receive() = 0;

    /// The other side is known to be gone.
    virtual bool IsClosed() const = 0;

    /// Seconds on a steady clock of this device, from any starting point.
    virtual double Now() const = 0;
};

/// The device's way to the room service; it holds the stored settings (where the service is).
class RoomConnector {
public:
    virtual ~RoomConnector() = default;

    /// Starts connecting; nothing if that is hopeless from the start.
    virtual std::unique_ptr<RoomLink> Connect() = 0;
};

}  // namespace tk
