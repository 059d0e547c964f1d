#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace tk::playtest {

/// Connections to a TCP server on this machine from many loopback addresses (127.0.x.y, x from 1), that hold on as
/// long as the server lets them: every other one sends nothing, the rest begin a request and then send one byte of
/// a header line a second. Each connects again whenever the server lets it go. Stops after `most` at the latest.
class SlowDevices {
public:
    SlowDevices(std::uint16_t port, std::size_t connections, std::size_t addresses, std::string start,
                std::chrono::seconds most);
    ~SlowDevices();
    SlowDevices(const SlowDevices&) = delete;

    /// Connected and not let go.
    std::size_t Held() const { return held; }
    /// How many times the server has let one go.
    std::size_t LetGo() const { return letGo; }

private:
    void Run(const std::stop_token& stop, std::uint16_t port, std::size_t connections, std::size_t addresses,
             const std::string& start, std::chrono::steady_clock::time_point end);

    std::atomic<std::size_t> held = 0, letGo = 0;
    std::jthread thread;
};

/// Passes TCP connections to a server on this machine as a slow link would: each way, every byte and the connection
/// itself take `oneWay` to arrive. Serves as many connections as come, until it ends.
class SlowLink {
public:
    SlowLink(std::uint16_t serverPort, std::chrono::milliseconds oneWay);
    ~SlowLink();
    SlowLink(const SlowLink&) = delete;

    /// Where the client connects.
    std::uint16_t Port() const { return port; }

private:
    void Accept(const std::stop_token& stop, std::uint16_t serverPort, std::chrono::milliseconds oneWay);

    int listening;
    std::uint16_t port = 0;
    std::jthread thread;
};

}  // namespace tk::playtest
