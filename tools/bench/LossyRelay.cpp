/*
 * Forwards UDP datagrams over the loopback interface, dropping some and holding the others back
 * for a while. One socket faces both the client and the server, and a thread of the relay's own
 * receives, queues and sends. The constructor binds the socket before that thread starts, because
 * the thread uses it from the beginning.
 */
#include "bench/LossyRelay.h"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include "platform/math/Random.h"

namespace tk::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Room for a burst while this thread waits for its turn on a busy machine. What the socket could not hold would be
// lost on top of the link's own loss.
constexpr int kReceiveBufferBytes = 4 << 20;

sockaddr_in Loopback(std::uint16_t port) { return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}}; }
sockaddr* Generic(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }

}  // namespace

LossyRelay::LossyRelay(std::uint16_t serverPort, services::LinkQuality quality)
    : socketId(socket(AF_INET, SOCK_DGRAM, 0)) {
    // Port 0 lets the system pick a free port, which Port() reads back.
    sockaddr_in own = Loopback(0);
    if (bind(socketId, Generic(own), sizeof own) != 0) throw std::runtime_error("cannot open a UDP port");
    setsockopt(socketId, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferBytes, sizeof kReceiveBufferBytes);
    thread = std::jthread([=, this](const std::stop_token& stop) { Relay(stop, serverPort, quality); });
}

LossyRelay::~LossyRelay() {
    // Assigning an empty thread requests the stop and joins, so the loop is over before its socket
    // is closed.
    thread = {};
    close(socketId);
}

std::uint16_t LossyRelay::Port() const {
    sockaddr_in own{};
    socklen_t size = sizeof own;
    getsockname(socketId, Generic(own), &size);
    return ntohs(own.sin_port);
}

void LossyRelay::Relay(const std::stop_token& stop, std::uint16_t serverPort, services::LinkQuality quality) const {
    struct Datagram {
        sockaddr_in to;
        Bytes bytes;
    };
    // Sorted by the time each is due, so with jitter a later datagram can overtake an earlier one.
    std::multimap<Clock::time_point, Datagram> flights;
    sockaddr_in server = Loopback(serverPort), client{};
    Random random(Port());

    for (pollfd readable{socketId, POLLIN, 0}; !stop.stop_requested();) {
        // Waiting at most a millisecond lets queued datagrams leave on time and a stop be noticed
        // while nothing arrives.
        if (poll(&readable, 1, 1) > 0) {
            Bytes bytes(2048);
            sockaddr_in from{};
            socklen_t size = sizeof from;
            bytes.resize(std::max<ssize_t>(recvfrom(socketId, bytes.data(), bytes.size(), 0, Generic(from), &size), 0));
            // The sender's port tells the direction. Whatever does not come from the server's port
            // counts as the client, and answers go to its latest address.
            const bool answer = from.sin_port == server.sin_port;
            if (!answer) client = from;
            // A delay of 0.05, a jitter of 0.02 and a random value of 0.5 make 60 ms.
            const std::chrono::duration<double> travel(quality.delaySeconds + quality.jitterSeconds * random.Value());
            if (random.Value() >= quality.loss) {
                flights.emplace(Clock::now() + duration_cast<Clock::duration>(travel),
                                Datagram{answer ? client : server, bytes});
            }
        }
        for (; !flights.empty() && flights.begin()->first <= Clock::now(); flights.erase(flights.begin())) {
            auto& [to, bytes] = flights.begin()->second;
            sendto(socketId, bytes.data(), bytes.size(), 0, Generic(to), sizeof to);
        }
    }
}

}  // namespace tk::bench
