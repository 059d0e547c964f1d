#pragma once

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string_view>
#include <thread>

#include "platform/device/Device.h"
#include "support/Patience.h"

namespace tk::body {

/// Sends one datagram to a port of this machine, from the given loopback address.
inline void SendDatagram(int port, std::string_view bytes, const char* from = "127.0.0.1") {
    const int sender = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in source{AF_INET, 0, {inet_addr(from)}}, target{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    if (bind(sender, reinterpret_cast<const sockaddr*>(&source), sizeof source) == 0) {
        sendto(sender, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    }
    close(sender);
}

/// Runs frames that take no time until another thread has made the condition true. False after a minute.
inline bool AwaitThreads(Device& device, auto condition) {
    const auto deadline = std::chrono::steady_clock::now() + test::Patience(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        device.Step(0);
    }
    return true;
}

}  // namespace tk::body
