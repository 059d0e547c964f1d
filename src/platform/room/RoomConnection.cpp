/*
 * Moves packets between the link and the device. `Pump` decodes what has arrived, gives pongs to
 * the clock and queues the rest for `NextNotice`, then pings when due. Each decoded packet renews
 * `heardAt`, from which `IsLost` measures the silence.
 */
#include "platform/room/RoomConnection.h"

namespace tk {
namespace {

constexpr double kConnectSeconds = 4;

// The first pings come quickly, so that the clock is good before anyone needs it.
constexpr int kQuickPings = 16;
constexpr double kQuickPingSeconds = 0.03;
constexpr double kPingSeconds = 0.25;

}  // namespace

// The first ping is due at once. The initialisers rely on the members' order: `link`, then
// `heardAt`, then `nextPingAt`.
RoomConnection::RoomConnection(std::unique_ptr<RoomLink> opened)
    : link(std::move(opened)), heardAt(link->Now()), nextPingAt(heardAt) {}

void RoomConnection::Pump() {
    TakeIn();
    if (const double now = link->Now(); now >= nextPingAt) {
        Send(wire::Ping{now}, Delivery::Unreliable);
        // Counts answers, not pings: after 15 the next ping follows in 0.03 s, from 16 on in 0.25
        // s.
        nextPingAt = now + (clock.SampleCount() < kQuickPings ? kQuickPingSeconds : kPingSeconds);
    }
}

// What does not fit stays with the link until the queue has been read.
void RoomConnection::TakeIn() {
    while (notices.size() < kMaxWaitingNotices && waitingBytes < kMaxWaitingBytes) {
        const auto packet = link->Receive();
        if (!packet) break;
        auto notice = wire::DecodeNotice(packet->bytes);
        // An unreadable packet is skipped and does not count as a sign of life.
        if (!notice) continue;
        heardAt = packet->arrivedAt;
        if (const auto* pong = std::get_if<wire::Pong>(&*notice)) {
            clock.AddSample(pong->clientTime, pong->serverTime, packet->arrivedAt);
        } else {
            const std::size_t bytes = sizeof(Waiting) + wire::HeapBytes(*notice);
            waitingBytes += bytes;
            notices.push_back({std::move(*notice), bytes});
        }
    }
}

std::optional<wire::Notice> RoomConnection::NextNotice() {
    if (notices.empty()) TakeIn();
    if (notices.empty()) return std::nullopt;
    wire::Notice notice = std::move(notices.front().notice);
    waitingBytes -= notices.front().bytes;
    notices.pop_front();
    return notice;
}

bool RoomConnection::Send(wire::Request request, Delivery delivery) {
    const Bytes packet = wire::EncodeRequest(std::move(request));
    // Decoding our own packet applies the limits of `DecodeRequest` before anything leaves.
    if (!wire::DecodeRequest(packet)) return false;
    link->Send(packet, delivery);
    return true;
}

bool RoomConnection::IsLost() const {
    return link->IsClosed() || link->Now() - heardAt > (IsEstablished() ? wire::kSilenceSeconds : kConnectSeconds);
}

}  // namespace tk
