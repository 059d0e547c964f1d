#pragma once

#include <arpa/inet.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tk::test {

/// A connection to the server on this machine that sends what it is told to.
class TcpDevice {
public:
    explicit TcpDevice(std::uint16_t port) : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
        connected = connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~TcpDevice() { close(socket_); }
    TcpDevice(const TcpDevice&) = delete;

    bool Send(std::string_view bytes) {
        return connected && send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
    }

    /// True once the server has answered or closed the connection.
    bool LetGo() const {
        char byte = 0;
        const ssize_t got = recv(socket_, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        return got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }

    /// The status of the server's answer, or nothing when it closes without one.
    std::string Status() const {
        std::string answer(12, ' ');
        return recv(socket_, answer.data(), answer.size(), MSG_WAITALL) == std::ssize(answer) ? answer.substr(9) : "";
    }

private:
    int socket_;
    bool connected = false;
};

}  // namespace tk::test
