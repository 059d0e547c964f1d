/*
 * Waits for datagrams with poll on two descriptors, the non-blocking socket and an eventfd that
 * only signals closing. A reader holds the mutex for its whole wait, so Close has to signal first
 * and lock second; the other way round it would wait for a reader that nothing wakes.
 */
#include "platform/device/UdpSocket.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>
#include <utility>

namespace tk {

UdpSocket::UdpSocket(int port) : buffer(65536) {
    if (port < 0 || port > 65535) throw std::system_error(EINVAL, std::generic_category());
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_ANY)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const bool bound = socket >= 0 && bind(socket, generic, size) == 0 && getsockname(socket, generic, &size) == 0;
    if (bound) alarm = eventfd(0, EFD_CLOEXEC);
    // The alarm is created only after the other steps worked, so this one test covers the failure
    // of any of them.
    if (alarm < 0) {
        // Kept now, because close may overwrite errno.
        const int failure = errno;
        if (socket >= 0) close(socket);
        throw std::system_error(failure, std::generic_category());
    }
    // getsockname has put the real port into the address, which matters when port 0 was asked for.
    boundPort = ntohs(address.sin_port);
}

UdpSocket::~UdpSocket() {
    Close();
    close(alarm);
}

std::optional<UdpSocket::Datagram> UdpSocket::Receive() {
    const std::lock_guard lock(receiving);
    while (true) {
        pollfd watched[] = {{alarm, POLLIN}, {socket, POLLIN}};
        if (poll(watched, 2, -1) < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category());
        if (watched[0].revents != 0) return std::nullopt;
        // An interrupted poll ends here too, as revents still holds its initial zeros.
        if (watched[1].revents == 0) continue;

        sockaddr_in sender{};
        socklen_t size = sizeof sender;
        const ssize_t count =
            recvfrom(socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &size);
        // Readiness is only a hint: the datagram may be gone by now, and the non-blocking socket
        // then gives EAGAIN instead of hanging out of the alarm's reach.
        if (count < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (count < 0) throw std::system_error(errno, std::generic_category());
        char dotted[INET_ADDRSTRLEN] = "";
        inet_ntop(AF_INET, &sender.sin_addr, dotted, sizeof dotted);
        return Datagram{dotted, std::string(buffer.data(), count)};
    }
}

void UdpSocket::Close() {
    // Nothing reads the eventfd back, so it stays readable and later calls of Receive also return
    // nothing.
    eventfd_write(alarm, 1);
    const std::lock_guard lock(receiving);
    // The -1 lets Close run again, as it does in the destructor after an explicit call.
    if (socket >= 0) close(std::exchange(socket, -1));
}

}  // namespace tk
