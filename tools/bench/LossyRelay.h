#pragma once

#include <cstdint>
#include <thread>

#include "services/rooms/MemoryNetwork.h"

namespace tk::bench {

/// Passes UDP datagrams between one client and a server on this machine, as a bad link would.
class LossyRelay {
public:
    LossyRelay(std::uint16_t serverPort, services::LinkQuality quality);
    ~LossyRelay();

    /// Where the client connects.
    std::uint16_t Port() const;

private:
    void Relay(const std::stop_token& stop, std::uint16_t serverPort, services::LinkQuality quality) const;

    int socketId;
    std::jthread thread;
};

}  // namespace tk::bench
