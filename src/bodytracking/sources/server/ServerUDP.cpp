/*
 * Receives datagrams on the listener thread, drops those from other senders, splits the rest into
 * messages and queues them for whoever calls GetMessage. The atomic flag `open` keeps the loop
 * running, and a promise lets Disconnect interrupt the pause after an error.
 */
#include "bodytracking/sources/server/ServerUDP.h"

#include <cstdio>

#include "bodytracking/sources/server/LandmarkStream.h"
#include "platform/device/Log.h"

namespace tk::body {

ServerUDP::ServerUDP(std::string ip, int port, bool quiet, int maximumMessageBufferSize)
    : server(port), acceptedAddress(std::move(ip)), suppressWarnings(quiet), messageBuffer(maximumMessageBufferSize) {}

void ServerUDP::StartListeningAsync() {
    // Sets `open` before the thread starts, or the loop could find it false and end at once.
    Connect();
    listener = std::thread(&ServerUDP::StartListening, this);
}

void ServerUDP::Disconnect() {
    // Cleared before the socket closes, so the listener then leaves its loop without reporting a
    // lost connection.
    open = false;
    server.Close();
    messageBuffer.Close();
    // A promise can be set only once; after the join the listener is no longer joinable, so a
    // second call, such as the destructor's, stops here.
    if (!listener.joinable()) return;
    disconnected.set_value();
    listener.join();
}

void ServerUDP::print(std::string_view text) {
    const std::string line = stream::Escaped(text) + '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void ServerUDP::StartListening() {
    const std::future<void> stop = disconnected.get_future();
    while (open) {
        print(fmt::format("Waiting for messages @Port:{}", Port()));
        messageBuffer.TakeAll();
        try {
            while (const auto datagram = server.Receive()) {
                if (datagram->senderAddress != acceptedAddress) continue;
                for (const std::string_view message : stream::Messages(datagram->bytes)) Queue(message);
            }
        } catch (const std::system_error&) {
            if (open) print("Connection lost.");
            stop.wait_for(std::chrono::seconds(1));
        }
    }
}

void ServerUDP::Queue(std::string_view message) {
    const auto [count, droppedOldest] = messageBuffer.Push(std::string(message));
    if (droppedOldest && !suppressWarnings) {
        print(
            "Too slow to keep up with packets being sent (dropping old data). Make sure you are getting messages with "
            "GetMessage().");
    }
    print(fmt::format("({}) {}", count, message));
}

}  // namespace tk::body
