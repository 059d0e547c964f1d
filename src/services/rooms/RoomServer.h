#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace tk::services {

/// Serves rooms over UDP, on a thread of its own, for as long as it lives.
class RoomServer {
public:
    static constexpr std::size_t kMaxClients = 256;
    /// An address's share of the clients. Many devices may be behind one address, a classroom's behind its school's
    /// router: this lets twenty of them play, each with a second connection still waiting to be found silent after
    /// coming back from a poor link, so that a single machine elsewhere cannot fill the server.
    static constexpr std::size_t kMaxClientsPerAddress = 40;
    /// What one client's notices may hold of the server's memory, each counted with its overhead, before the client
    /// is let go as one that cannot keep up.
    static constexpr std::size_t kMaxQueuedBytes = std::size_t{4} * 1024 * 1024;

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
