#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace tk::services {

struct RequestBounds {
    std::chrono::milliseconds time;  ///< From the connection's accept to the request's last byte.
    std::size_t bytes;               ///< Its first line, headers and body together.
};

/// How many connections whose requests are still coming the server holds at once. When one more comes, the one that
/// has sent the least for its time is let go.
inline constexpr std::size_t kHeldConnections = 1024;

/// An HTTP server that gathers the requests of every connection on one thread that never blocks, and lets go of a
/// connection whose request is not whole within the bounds. So a device that sends slowly, or without end, holds only
/// its few bytes, and only that long; the threads that serve requests see only whole ones. Each connection carries one
/// request. Over TLS with a certificate and its key, whose handshake counts in the time.
std::unique_ptr<httplib::Server> MakeBoundedServer(const std::string& certificate, const std::string& key,
                                                   RequestBounds bounds);

}  // namespace tk::services
