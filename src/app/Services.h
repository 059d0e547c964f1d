#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/device/Device.h"

namespace tk::app {

/// Rooms are on this UDP port, and accounts on the TCP port of the same number.
constexpr std::uint16_t kDefaultPort = 7425;

struct ServerAddress {
    std::string host;
    std::uint16_t port = kDefaultPort;
};

/// Reads `HOST[:PORT]`, where the host is a name or an IPv4 address.
std::optional<ServerAddress> ParseServerAddress(std::string_view text);

/// Lets the device reach the rooms and accounts of a server.
void ProvideServices(Device& device, const ServerAddress& server);

/// Lets the device reach the rooms and accounts of this machine. Whenever it needs one of the two and nobody serves
/// it, the device serves it itself from then on, for other devices on the machine too.
void ProvideLocalServices(Device& device, std::uint16_t port = kDefaultPort);

}  // namespace tk::app
