#pragma once

#include <cstdint>
#include <string>

#include "platform/room/RoomLink.h"

namespace tk::backends {

/// Reaches a room server over UDP.
class EnetConnector : public RoomConnector {
public:
    EnetConnector(std::string host, std::uint16_t port) : host(std::move(host)), port(port) {}

    std::unique_ptr<RoomLink> Connect() override;

private:
    std::string host;
    std::uint16_t port;
};

}  // namespace tk::backends
