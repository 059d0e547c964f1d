#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace tk::services {

/// Serves rooms over UDP, on a thread of its own, for as long as it lives.
class RoomServer {
public:
    /// Port 0 takes any free port. Throws `std::system_error` when it cannot listen there.
    RoomServer(const std::string& address, std::uint16_t port);
    ~RoomServer();

    std::uint16_t Port() const;

    /// Processor time that the serving thread has used.
    double CpuSeconds();

private:
    class Host;

    std::unique_ptr<Host> host;
    std::jthread thread;
};

}  // namespace tk::services
