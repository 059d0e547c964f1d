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
    std::chrono::milliseconds time;  ///< From the connection to the request's last byte.
    std::size_t bytes;               ///< Its first line, headers and body together.
};

/// An HTTP server that lets go of every connection whose request is not whole within the bounds, so that a device
/// that sends slowly, or without end, holds one of its threads and its memory only that long. Each connection
/// carries one request. Over TLS with a certificate and its key, whose handshake counts in the time.
std::unique_ptr<httplib::Server> MakeBoundedServer(const std::string& certificate, const std::string& key,
                                                   RequestBounds bounds);

}  // namespace tk::services
