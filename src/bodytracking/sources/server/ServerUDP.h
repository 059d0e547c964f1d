#pragma once

#include <future>
#include <string>
#include <thread>

#include "platform/device/BoundedQueue.h"
#include "platform/device/UdpSocket.h"

namespace tk::body {

/// Listens for one landmark server on a thread of its own, and queues its messages. Each is also shown on the console.
class ServerUDP {
public:
    /// Binds the port, or throws std::system_error. Only datagrams from `ip`, in dotted form, are accepted.
    ServerUDP(std::string ip, int port, bool quiet, int maximumMessageBufferSize);
    ~ServerUDP() { Disconnect(); }

    int Port() const { return server.Port(); }

    void Connect() { open = true; }
    /// Receives from Connect until Disconnect. Once only; the second form connects, and uses a thread of its own.
    void StartListening();
    void StartListeningAsync();
    /// Frees the port, ends the listener, and wakes whoever waits for a message.
    void Disconnect();

    bool HasMessage() const { return !messageBuffer.IsEmpty(); }
    /// The oldest; waits when there is none. Nothing once disconnected.
    std::optional<std::string> GetMessage() { return messageBuffer.Pop(); }

    /// One line on standard output, with control characters escaped.
    static void print(std::string_view text);

private:
    void Queue(std::string_view message);

    UdpSocket server;
    const std::string acceptedAddress;
    const bool suppressWarnings;
    BoundedQueue<std::string> messageBuffer;
    std::atomic<bool> open = false;
    std::promise<void> disconnected;  ///< cuts the pause after a socket error short
    std::thread listener;
};

}  // namespace tk::body
