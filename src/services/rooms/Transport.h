#pragma once

#include <cstdint>

#include "platform/room/RoomTypes.h"

namespace tk::services {

/// Names one connection; never used again once that has ended.
using PeerId = std::uint64_t;

/// How the room service reaches its clients. Neither operation calls back into the service.
class Transport {
public:
    virtual ~Transport() = default;

    virtual void Send(PeerId peer, const Bytes& packet, Delivery delivery) = 0;
    virtual void Drop(PeerId peer) = 0;
};

}  // namespace tk::services
