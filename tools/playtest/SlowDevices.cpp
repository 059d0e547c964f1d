#include "playtest/SlowDevices.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <deque>
#include <stdexcept>
#include <vector>

namespace tk::playtest {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kFiller = "X-Slow: yes\r\n";

sockaddr_in Loopback(std::uint32_t host, std::uint16_t port) { return {AF_INET, htons(port), {htonl(host)}}; }

/// The nth address of the flood, from 127.0.1.1 on, 250 to each third byte.
std::uint32_t NthAddress(std::size_t n) {
    return (127U << 24) | static_cast<std::uint32_t>((1 + n / 250) << 8) | static_cast<std::uint32_t>(1 + n % 250);
}

struct Device {
    int socket = -1;
    bool connecting = false;
    std::size_t sent = 0;
};

}  // namespace

SlowDevices::SlowDevices(std::uint16_t port, std::size_t connections, std::size_t addresses, std::string start,
                         std::chrono::seconds most)
    : thread([this, port, connections, addresses, start = std::move(start), end = Clock::now() + most](
                 const std::stop_token& stop) { Run(stop, port, connections, addresses, start, end); }) {}

SlowDevices::~SlowDevices() {
    thread.request_stop();
    thread.join();
}

void SlowDevices::Run(const std::stop_token& stop, std::uint16_t port, std::size_t connections, std::size_t addresses,
                      const std::string& start, Clock::time_point end) {
    std::vector<Device> devices(connections);
    const auto open = [&](std::size_t n) {
        Device& device = devices[n];
        device = {socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0), true, 0};
        const sockaddr_in from = Loopback(NthAddress(n % addresses), 0), to = Loopback(INADDR_LOOPBACK, port);
        if (bind(device.socket, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
            (connect(device.socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
            close(device.socket);
            device.socket = -1;
        }
    };
    const auto send = [](Device& device, std::string_view bytes) {
        ::send(device.socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        device.sent += bytes.size();
    };
    for (std::size_t n = 0; n < connections; ++n) open(n);

    std::vector<pollfd> waits(connections);
    auto nextByte = Clock::now() + std::chrono::seconds(1);
    while (!stop.stop_requested() && Clock::now() < end) {
        for (std::size_t n = 0; n < connections; ++n) {
            if (devices[n].socket < 0) open(n);
            waits[n] = {devices[n].socket, static_cast<short>(devices[n].connecting ? POLLOUT : POLLIN), 0};
        }
        poll(waits.data(), waits.size(), 100);
        for (std::size_t n = 0; n < connections; ++n) {
            Device& device = devices[n];
            if (device.socket < 0 || waits[n].revents == 0) continue;
            int failure = 0;
            socklen_t length = sizeof failure;
            if (device.connecting && (waits[n].revents & POLLOUT) &&
                getsockopt(device.socket, SOL_SOCKET, SO_ERROR, &failure, &length) == 0 && failure == 0) {
                device.connecting = false;
                ++held;
                if (n % 2 == 1) send(device, start);
                continue;
            }
            // Refused, answered or closed: in any case, let go.
            if (!device.connecting) {
                --held;
                ++letGo;
            }
            close(device.socket);
            device.socket = -1;
        }
        if (Clock::now() < nextByte) continue;
        nextByte += std::chrono::seconds(1);
        for (std::size_t n = 1; n < connections; n += 2) {
            Device& device = devices[n];
            if (device.socket >= 0 && !device.connecting) send(device, kFiller.substr(device.sent % kFiller.size(), 1));
        }
    }
    for (const Device& device : devices) {
        if (device.socket >= 0) close(device.socket);
    }
    held = 0;
}

SlowLink::SlowLink(std::uint16_t serverPort, std::chrono::milliseconds oneWay)
    : listening(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address = Loopback(INADDR_LOOPBACK, 0);
    socklen_t length = sizeof address;
    if (bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening, 64) != 0 || getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listening);
        throw std::runtime_error("cannot open a slow link");
    }
    port = ntohs(address.sin_port);
    thread =
        std::jthread([this, serverPort, oneWay](const std::stop_token& stop) { Accept(stop, serverPort, oneWay); });
}

SlowLink::~SlowLink() {
    thread.request_stop();
    thread.join();
    close(listening);
}

namespace {

/// What is on its way from one end to the other: each piece and when it arrives, an empty one for the end.
struct Way {
    int from, to;
    std::deque<std::pair<Clock::time_point, std::string>> pieces{};
    bool ended = false;
};

void Pass(const std::stop_token& stop, int client, std::uint16_t serverPort, std::chrono::milliseconds oneWay) {
    // The connection reaches the server a way's time after the client made it, and so does each byte after it left.
    const auto connectAt = Clock::now() + oneWay;
    int server = -1;
    std::array<Way, 2> ways{Way{client, -1}, Way{-1, client}};
    std::array<char, 16384> piece{};
    const auto through = [&] {
        return ways[0].ended && ways[1].ended && ways[0].pieces.empty() && ways[1].pieces.empty();
    };
    while (!stop.stop_requested() && !through()) {
        if (server < 0 && Clock::now() >= connectAt) {
            server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in to = Loopback(INADDR_LOOPBACK, serverPort);
            if (connect(server, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) break;
            ways[0].to = ways[1].from = server;
        }
        std::array<pollfd, 2> waits{};
        for (int i = 0; i < 2; ++i) waits[i] = {ways[i].ended ? -1 : ways[i].from, POLLIN, 0};
        poll(waits.data(), waits.size(), 5);
        for (int i = 0; i < 2; ++i) {
            Way& way = ways[i];
            if (waits[i].fd >= 0 && waits[i].revents != 0) {
                const ssize_t got = recv(way.from, piece.data(), piece.size(), 0);
                way.ended = got <= 0;
                way.pieces.emplace_back(Clock::now() + oneWay,
                                        got > 0 ? std::string(piece.data(), static_cast<std::size_t>(got)) : "");
            }
            while (way.to >= 0 && !way.pieces.empty() && way.pieces.front().first <= Clock::now()) {
                const std::string& bytes = way.pieces.front().second;
                if (bytes.empty()) {
                    shutdown(way.to, SHUT_WR);
                } else {
                    send(way.to, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                }
                way.pieces.pop_front();
            }
        }
    }
    if (server >= 0) close(server);
    close(client);
}

}  // namespace

void SlowLink::Accept(const std::stop_token& stop, std::uint16_t serverPort, std::chrono::milliseconds oneWay) {
    std::vector<std::jthread> links;
    while (!stop.stop_requested()) {
        pollfd wait{listening, POLLIN, 0};
        if (poll(&wait, 1, 50) <= 0) continue;
        const int client = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        links.emplace_back([client, serverPort, oneWay](const std::stop_token& itsStop) {
            Pass(itsStop, client, serverPort, oneWay);
        });
    }
}

}  // namespace tk::playtest
