#include "services/accounts/BoundedServer.h"

#include <fcntl.h>
#include <httplib.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <array>
#include <climits>
#include <cstring>

namespace tk::services {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kWriteTime = std::chrono::seconds(5);  // For each part of the answer.

/// False when the deadline comes first. An error or a hang-up counts as ready: the next call reports it.
bool Await(int socket, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd entry{socket, events, 0};
        const int ready = poll(&entry, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

void AddressOf(int socket, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* any = reinterpret_cast<sockaddr*>(&address);
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if ((peer ? getpeername(socket, any, &length) : getsockname(socket, any, &length)) == 0 &&
        getnameinfo(any, length, host.data(), host.size(), service.data(), service.size(),
                    NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host.data();
        port = std::atoi(service.data());
    }
}

/// One connection's bytes, in the clear or through TLS, over a socket that never blocks. Reading stops at the
/// deadline, and after the bytes that the bounds allow.
class Connection : public httplib::Stream {
public:
    Connection(int socket, SSL* tls, RequestBounds bounds)
        : socket_(socket), tls(tls), readDeadline(Clock::now() + bounds.time), bytesLeft(bounds.bytes) {}

    bool Handshake() {
        return Retry([&] { return SSL_accept(tls); }, POLLIN, readDeadline) > 0;
    }

    bool is_readable() const override {
        return start < filled || (tls && SSL_pending(tls) > 0) || Await(socket_, POLLIN, readDeadline);
    }
    bool is_writable() const override { return Await(socket_, POLLOUT, Clock::now() + kWriteTime); }

    ssize_t read(char* data, size_t size) override {
        if (start == filled) {
            if (bytesLeft == 0) return -1;
            const int wanted = static_cast<int>(std::min(buffer.size(), bytesLeft));
            const ssize_t got = Retry(
                [&]() -> ssize_t {
                    return tls ? SSL_read(tls, buffer.data(), wanted) : recv(socket_, buffer.data(), wanted, 0);
                },
                POLLIN, readDeadline);
            if (got <= 0) return got;
            start = 0;
            filled = static_cast<std::size_t>(got);
            bytesLeft -= filled;
        }
        const std::size_t given = std::min(size, filled - start);
        std::memcpy(data, buffer.data() + start, given);
        start += given;
        return static_cast<ssize_t>(given);
    }

    ssize_t write(const char* data, size_t size) override {
        const int wanted = static_cast<int>(std::min<size_t>(size, INT_MAX));
        return Retry(
            [&]() -> ssize_t { return tls ? SSL_write(tls, data, wanted) : send(socket_, data, size, MSG_NOSIGNAL); },
            POLLOUT, Clock::now() + kWriteTime);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(socket_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(socket_, false, ip, port); }
    socket_t socket() const override { return socket_; }

private:
    /// Calls again each time the socket is ready for what the call waits for, until it succeeds, fails, or the time
    /// is up. `plainEvent` is what it waits for in the clear; TLS says so itself.
    template <class Call>
    ssize_t Retry(Call call, short plainEvent, Clock::time_point deadline) {
        for (;;) {
            if (tls) ERR_clear_error();
            const ssize_t result = call();
            if (result > 0) return result;
            short awaited = plainEvent;
            if (tls) {
                const int reason = SSL_get_error(tls, static_cast<int>(result));
                if (reason == SSL_ERROR_ZERO_RETURN) return 0;
                if (reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE) return -1;
                awaited = reason == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
            } else if (result == 0) {
                return 0;
            } else if (errno == EINTR) {
                continue;
            } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
                return -1;
            }
            if (!Await(socket_, awaited, deadline)) return -1;
        }
    }

    int socket_;
    SSL* tls;
    Clock::time_point readDeadline;
    std::size_t bytesLeft;
    std::array<char, 4096> buffer{};
    std::size_t start = 0, filled = 0;
};

template <class Base>
class BoundedServer : public Base {
public:
    template <class... Arguments>
    explicit BoundedServer(RequestBounds bounds, Arguments... arguments) : Base(arguments...), bounds(bounds) {}

private:
    bool process_and_close_socket(socket_t socket) override {
        fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
        SSL* tls = nullptr;
        if constexpr (std::is_same_v<Base, httplib::SSLServer>) {
            tls = SSL_new(this->ssl_context());
            if (tls) SSL_set_fd(tls, socket);
        }
        if (!std::is_same_v<Base, httplib::SSLServer> || tls) {
            Connection connection(socket, tls, bounds);
            bool closed = false;
            if (!tls || connection.Handshake()) this->process_request(connection, true, closed, nullptr);
        }
        if (tls) {
            SSL_shutdown(tls);
            SSL_free(tls);
        }
        shutdown(socket, SHUT_RDWR);
        close(socket);
        return true;
    }

    RequestBounds bounds;
};

}  // namespace

std::unique_ptr<httplib::Server> MakeBoundedServer(const std::string& certificate, const std::string& key,
                                                   RequestBounds bounds) {
    if (certificate.empty()) return std::make_unique<BoundedServer<httplib::Server>>(bounds);
    return std::make_unique<BoundedServer<httplib::SSLServer>>(bounds, certificate.c_str(), key.c_str());
}

}  // namespace tk::services
