#include "services/accounts/BoundedServer.h"

#include <fcntl.h>
#include <httplib.h>
#include <netdb.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tk::services {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kWriteTime = std::chrono::seconds(5);  // For each part of the answer.
constexpr std::size_t kServingThreads = 8;            // For whole requests only, so that none waits on a device.
constexpr int kBacklog = 4096;
constexpr unsigned char kHandshakeRecord = 0x16;  // The first byte of a TLS handshake's record. // Connections the
                                                  // system holds until they are accepted.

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

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(),
                      [](char lower, char given) { return std::tolower(static_cast<unsigned char>(given)) == lower; });
}

/// How long a body the head declares: none where the server may refuse the request from its head alone, as for
/// another kind of body, a length that is not a number, or one past the bounds.
std::size_t DeclaredBody(std::string_view head, std::size_t mostBytes) {
    std::size_t declared = 0;
    for (auto lineEnd = head.find("\r\n"); lineEnd != std::string_view::npos; lineEnd = head.find("\r\n")) {
        head.remove_prefix(lineEnd + 2);
        if (StartsWithNoCase(head, "transfer-encoding:")) return 0;
        if (!StartsWithNoCase(head, "content-length:")) continue;
        const std::string_view value = head.substr(std::strlen("content-length:"));
        const auto digits = value.find_first_not_of(" \t");
        if (digits == std::string_view::npos || !std::isdigit(static_cast<unsigned char>(value[digits]))) return 0;
        declared = std::strtoull(value.data() + digits, nullptr, 10);
        if (declared > mostBytes) return 0;
    }
    return declared;
}

/// A connection on its way to a whole request.
struct Arrival {
    int socket = -1;
    SSL* tls = nullptr;
    Clock::time_point accepted;
    std::string request{};
    std::size_t plainBytes = 0;  // Received in the clear, or waiting before the handshake; TLS counts its own.
    bool handshaken = false;
    std::uint32_t awaited = 0;   // What the reader waits for on its socket.
    std::size_t scanned = 0;     // How much of the head has been looked at.
    std::size_t headLength = 0;  // Once its end has come.
    std::size_t bodyLength = 0;

    /// Whether the request is whole, or so plainly no HTTP that the server may refuse it now, such as a TLS
    /// handshake where none is served. Looks at each byte once.
    bool Ready(std::size_t mostBytes) {
        if (headLength == 0) {
            for (; scanned < request.size() && headLength == 0; ++scanned) {
                const auto byte = static_cast<unsigned char>(request[scanned]);
                if ((byte < 0x20 && byte != '\r' && byte != '\n' && byte != '\t') || byte == 0x7f) return true;
                if (byte == '\n' && scanned >= 3 && request.compare(scanned - 3, 4, "\r\n\r\n") == 0) {
                    headLength = scanned + 1;
                    bodyLength = DeclaredBody(std::string_view(request).substr(0, headLength - 2), mostBytes);
                }
            }
            if (headLength == 0) return false;
        }
        return request.size() - headLength >= bodyLength;
    }

    /// Everything the device has sent, the handshake included: how far it has come.
    std::size_t Received() const { return tls ? BIO_number_read(SSL_get_rbio(tls)) : plainBytes; }

    void Close() {
        if (tls) {
            SSL_shutdown(tls);
            SSL_free(tls);
            tls = nullptr;
        }
        if (socket >= 0) {
            shutdown(socket, SHUT_RDWR);
            close(socket);
            socket = -1;
        }
    }
};

/// A whole request's bytes, then its answer, over a socket that never blocks.
class Exchange : public httplib::Stream {
public:
    explicit Exchange(Arrival& arrival) : arrival(arrival) {}

    bool is_readable() const override { return read_ < arrival.request.size(); }
    bool is_writable() const override { return Await(arrival.socket, POLLOUT, Clock::now() + kWriteTime); }

    ssize_t read(char* data, size_t size) override {
        const std::size_t given = std::min(size, arrival.request.size() - read_);
        if (given == 0) return -1;
        std::memcpy(data, arrival.request.data() + read_, given);
        read_ += given;
        return static_cast<ssize_t>(given);
    }

    ssize_t write(const char* data, size_t size) override {
        const int wanted = static_cast<int>(std::min<size_t>(size, INT_MAX));
        SSL* const tls = arrival.tls;
        const int socket_ = arrival.socket;
        const auto deadline = Clock::now() + kWriteTime;
        for (;;) {
            if (tls) ERR_clear_error();
            const ssize_t result = tls ? SSL_write(tls, data, wanted) : send(socket_, data, size, MSG_NOSIGNAL);
            if (result > 0) return result;
            short awaited = POLLOUT;
            if (tls) {
                const int reason = SSL_get_error(tls, static_cast<int>(result));
                if (reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE) return -1;
                awaited = reason == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
            } else if (result < 0 && errno == EINTR) {
                continue;
            } else if (result == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                return -1;
            }
            if (!Await(socket_, awaited, deadline)) return -1;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        AddressOf(arrival.socket, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        AddressOf(arrival.socket, false, ip, port);
    }
    socket_t socket() const override { return arrival.socket; }

private:
    Arrival& arrival;
    std::size_t read_ = 0;
};

/// Takes each accepted connection up on one thread that never blocks, gathers its request within the bounds, and
/// gives only whole requests to the serving threads.
class Gatherer {
public:
    Gatherer(SSL_CTX* tlsContext, RequestBounds bounds, std::function<void(Arrival&)> serve)
        : tlsContext(tlsContext),
          bounds(bounds),
          serve(std::move(serve)),
          poller(epoll_create1(EPOLL_CLOEXEC)),
          wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        if (poller < 0 || wake < 0) throw std::system_error(errno, std::generic_category(), "cannot gather requests");
        epoll_event event{EPOLLIN, {.ptr = nullptr}};
        epoll_ctl(poller, EPOLL_CTL_ADD, wake, &event);
        reader = std::thread([this] { Read(); });
        for (std::size_t i = 0; i < kServingThreads; ++i) servers.emplace_back([this] { Serve(); });
    }

    ~Gatherer() {
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
        }
        Wake();
        ready.notify_all();
        reader.join();
        for (auto& server : servers) server.join();
        for (auto& arrival : held) arrival.Close();
        for (auto& arrival : whole) arrival.Close();
        for (auto& arrival : arriving) arrival.Close();
        close(wake);
        close(poller);
    }

    /// Takes the connection over, from its accept.
    void Take(int socket) {
        fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
        Arrival arrival{socket, nullptr, Clock::now()};
        {
            const std::scoped_lock lock(mutex);
            arriving.push_back(std::move(arrival));
        }
        Wake();
    }

private:
    using Held = std::list<Arrival>;

    void Wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wake, &one, sizeof one);
    }

    void Read() {
        std::array<epoll_event, 256> events{};
        std::vector<Arrival> taken;
        for (;;) {
            const int timeout =
                held.empty()
                    ? -1
                    : static_cast<int>(std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(
                                                                  held.front().accepted + bounds.time - Clock::now())
                                                                  .count()));
            const int count = epoll_wait(poller, events.data(), static_cast<int>(events.size()), timeout);
            // Each event points into the places: none is let go before the events are through.
            for (int i = 0; i < count; ++i) {
                if (!events[i].data.ptr) {
                    std::uint64_t woken = 0;
                    [[maybe_unused]] const auto got = ::read(wake, &woken, sizeof woken);
                    continue;
                }
                Advance(*static_cast<Held::iterator*>(events[i].data.ptr));
            }
            // Held in the order of their accepts, so the first is the first whose time is up.
            while (!held.empty() && held.front().accepted + bounds.time <= Clock::now()) Drop(held.begin());
            {
                const std::scoped_lock lock(mutex);
                if (stopping) return;
                taken.swap(arriving);
            }
            for (auto& arrival : taken) Hold(std::move(arrival));
            taken.clear();
        }
    }

    void Hold(Arrival arrival) {
        std::size_t waiting = 0;
        {
            const std::scoped_lock lock(mutex);
            waiting = whole.size();
        }
        if (held.size() + waiting >= kHeldConnections) {
            if (held.empty()) return arrival.Close();
            Drop(LeastProgress());
        }
        held.push_back(std::move(arrival));
        const auto place = std::prev(held.end());
        places.emplace(place->socket, place);
        place->awaited = EPOLLIN;
        epoll_event event{EPOLLIN, {.ptr = &places.at(place->socket)}};
        if (epoll_ctl(poller, EPOLL_CTL_ADD, place->socket, &event) != 0) return Drop(place);
        Advance(place);
    }

    /// The connection that has sent the fewest bytes for its time. Within its first second only the bytes count,
    /// so that a device that has just come, or whose next bytes are still on their way, is not taken for idle.
    Held::iterator LeastProgress() {
        const auto now = Clock::now();
        const auto rate = [now](const Arrival& arrival) {
            const double seconds = std::chrono::duration<double>(now - arrival.accepted).count();
            return static_cast<double>(arrival.Received()) / std::max(seconds, 1.0);
        };
        // The first of the least is the oldest of them.
        auto least = held.begin();
        double leastRate = rate(*least);
        for (auto other = std::next(least); other != held.end(); ++other) {
            if (const double otherRate = rate(*other); otherRate < leastRate) {
                least = other;
                leastRate = otherRate;
            }
        }
        return least;
    }

    void Forget(Held::iterator place) {
        epoll_ctl(poller, EPOLL_CTL_DEL, place->socket, nullptr);
        places.erase(place->socket);
    }

    void Drop(Held::iterator place) {
        Forget(place);
        place->Close();
        held.erase(place);
    }

    /// Reads what has come, until the request is whole, the bytes run out, or the device must wait.
    void Advance(Held::iterator place) {
        Arrival& arrival = *place;
        std::uint32_t awaited = EPOLLIN;
        if (tlsContext && !arrival.handshaken) {
            if (!arrival.tls) {
                // A device holds no memory of the library's until the first whole message of its handshake has
                // come: till then its bytes wait in the system's buffer, and only news of more wakes the reader.
                std::array<unsigned char, 5> record{};
                const ssize_t peeked = recv(arrival.socket, record.data(), record.size(), MSG_PEEK);
                if (peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
                if (peeked <= 0) return Drop(place);
                int waiting = 0;
                ioctl(arrival.socket, FIONREAD, &waiting);
                arrival.plainBytes = static_cast<std::size_t>(std::max(waiting, 0));
                const std::size_t length = record[0] == kHandshakeRecord ? 5U + ((record[3] << 8U) | record[4]) : 0;
                if (peeked < std::ssize(record) || arrival.plainBytes < length) {
                    return Await(place, EPOLLIN | EPOLLET);
                }
                arrival.tls = SSL_new(tlsContext);
                if (!arrival.tls || SSL_set_fd(arrival.tls, arrival.socket) != 1) return Drop(place);
                // Nor does one that waits for its next bytes.
                SSL_set_mode(arrival.tls, SSL_MODE_RELEASE_BUFFERS);
                SSL_set_accept_state(arrival.tls);
            }
            ERR_clear_error();
            const int result = SSL_accept(arrival.tls);
            if (result == 1) {
                arrival.handshaken = true;
            } else {
                const int reason = SSL_get_error(arrival.tls, result);
                if (reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE) return Drop(place);
                return Await(place, reason == SSL_ERROR_WANT_WRITE ? EPOLLOUT : EPOLLIN);
            }
        }
        std::array<char, 4096> piece{};
        for (;;) {
            const std::size_t room = bounds.bytes - arrival.request.size();
            if (room == 0 || arrival.Ready(bounds.bytes)) return Pass(place);
            const int wanted = static_cast<int>(std::min(room, piece.size()));
            ssize_t got = 0;
            if (arrival.tls) {
                ERR_clear_error();
                got = SSL_read(arrival.tls, piece.data(), wanted);
                if (got <= 0) {
                    const int reason = SSL_get_error(arrival.tls, static_cast<int>(got));
                    if (reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE) return Drop(place);
                    awaited = reason == SSL_ERROR_WANT_WRITE ? EPOLLOUT : EPOLLIN;
                    break;
                }
            } else {
                got = recv(arrival.socket, piece.data(), static_cast<std::size_t>(wanted), 0);
                if (got < 0 && errno == EINTR) continue;
                if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
                if (got <= 0) return Drop(place);
                arrival.plainBytes += static_cast<std::size_t>(got);
            }
            arrival.request.append(piece.data(), static_cast<std::size_t>(got));
        }
        Await(place, awaited);
    }

    void Await(Held::iterator place, std::uint32_t awaited) {
        if (place->awaited == awaited) return;
        place->awaited = awaited;
        epoll_event event{awaited, {.ptr = &places.at(place->socket)}};
        if (epoll_ctl(poller, EPOLL_CTL_MOD, place->socket, &event) != 0) Drop(place);
    }

    void Pass(Held::iterator place) {
        Forget(place);
        {
            const std::scoped_lock lock(mutex);
            whole.push_back(std::move(*place));
        }
        held.erase(place);
        ready.notify_one();
    }

    void Serve() {
        for (;;) {
            Arrival arrival;
            {
                std::unique_lock lock(mutex);
                ready.wait(lock, [this] { return stopping || !whole.empty(); });
                if (stopping) return;
                arrival = std::move(whole.front());
                whole.pop_front();
            }
            serve(arrival);
            arrival.Close();
        }
    }

    SSL_CTX* const tlsContext;
    const RequestBounds bounds;
    const std::function<void(Arrival&)> serve;
    const int poller, wake;

    // The reader's own.
    Held held;
    std::unordered_map<int, Held::iterator> places;  // Each socket's place, which its events point to.

    std::mutex mutex;
    std::condition_variable ready;
    bool stopping = false;
    std::vector<Arrival> arriving;  // Accepted, for the reader to take up.
    std::deque<Arrival> whole;      // For the serving threads.

    std::thread reader;
    std::vector<std::thread> servers;
};

/// Runs each task where it is given: the accepting thread only hands its connection over.
class HandOver : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

template <class Base>
class BoundedServer : public Base {
public:
    template <class... Arguments>
    explicit BoundedServer(RequestBounds bounds, Arguments... arguments) : Base(arguments...), bounds(bounds) {
        // The library's default would share a port that is in use with whoever has it.
        this->set_socket_options([this](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listening = socket;
        });
        this->new_task_queue = [this] {
            // The library listens with a backlog of a few, which a flood fills before an honest device's turn.
            if (listening >= 0) ::listen(listening, kBacklog);
            return new HandOver;
        };
        SSL_CTX* tlsContext = nullptr;
        if constexpr (std::is_same_v<Base, httplib::SSLServer>) tlsContext = this->ssl_context();
        if (this->is_valid()) {
            gatherer = std::make_unique<Gatherer>(tlsContext, bounds, [this](Arrival& arrival) {
                Exchange exchange(arrival);
                bool closed = false;
                this->process_request(exchange, true, closed, nullptr);
            });
        }
    }

    ~BoundedServer() override { gatherer.reset(); }

private:
    bool process_and_close_socket(socket_t socket) override {
        if (gatherer) {
            gatherer->Take(socket);
        } else {
            close(socket);
        }
        return true;
    }

    RequestBounds bounds;
    int listening = -1;
    std::unique_ptr<Gatherer> gatherer;
};

}  // namespace

std::unique_ptr<httplib::Server> MakeBoundedServer(const std::string& certificate, const std::string& key,
                                                   RequestBounds bounds) {
    if (certificate.empty()) return std::make_unique<BoundedServer<httplib::Server>>(bounds);
    return std::make_unique<BoundedServer<httplib::SSLServer>>(bounds, certificate.c_str(), key.c_str());
}

}  // namespace tk::services
