#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tk {

/// Receives datagrams on all IPv4 interfaces. Failures are thrown as std::system_error.
class UdpSocket {
public:
    struct Datagram {
        std::string senderAddress;  ///< in dotted form
        std::string bytes;
    };

    /// Port 0 takes any that is free.
    explicit UdpSocket(int port);
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    int Port() const { return boundPort; }
    /// Blocks until a datagram comes. Nothing once the socket is closed.
    std::optional<Datagram> Receive();
    /// From any thread: wakes a blocked Receive, and returns when the port is free.
    void Close();

private:
    std::mutex receiving;  ///< held while `socket` is in use, so that it is never closed under a reader
    int socket = -1;
    int alarm = -1;  ///< closing a socket does not wake its reader; this does
    int boundPort = 0;
    std::vector<char> buffer;
};

}  // namespace tk
