/*
 * Simulates the links between devices and a RoomService on a clock that moves only in Advance.
 * Sending launches a flight with a computed arrival time; Advance lands flights in order of
 * arrival, and landing loses, resends or delivers the packet, to the service or to the link's
 * inbox. A Line holds what both ends share, and the link, the network and the flights on it keep
 * it alive.
 */
#include "services/rooms/MemoryNetwork.h"

#include <array>
#include <deque>

namespace tk::services {
namespace {

// Far from any device's own time, so that mixing up the two clocks shows.
constexpr double kStartTime = 1000;
constexpr double kResendMarginSeconds = 0.02;

}  // namespace

struct MemoryNetwork::Line {
    struct Direction {
        std::uint64_t sent = 0;
        std::uint64_t delivered = 0;
        std::map<std::uint64_t, Bytes> early;
    };

    PeerId peer = 0;
    std::shared_ptr<const LinkQuality> quality;
    double openedAt = 0;
    // Indexed by toService: 0 is towards the client, 1 towards the service.
    std::array<Direction, 2> directions;
    std::deque<RoomLink::Packet> inbox;
    bool closed = false;
};

class MemoryNetwork::Link : public RoomLink {
public:
    Link(MemoryNetwork& network, std::shared_ptr<Line> line) : network(network), line(std::move(line)) {}
    // An empty packet means hanging up, which is why Send skips empty ones. Being reliable, it
    // takes effect after the reliable packets sent before it.
    ~Link() override { network.Launch(line, true, {}, Delivery::Reliable); }

    void Send(const Bytes& packet, Delivery delivery) override {
        if (!packet.empty()) network.Launch(line, true, packet, delivery);
    }
    std::optional<Packet> Receive() override {
        if (line->inbox.empty()) return std::nullopt;
        Packet packet = std::move(line->inbox.front());
        line->inbox.pop_front();
        return packet;
    }
    bool IsClosed() const override { return line->closed; }
    double Now() const override { return network.now - line->openedAt; }

private:
    MemoryNetwork& network;
    std::shared_ptr<Line> line;
};

std::unique_ptr<RoomLink> MemoryNetwork::Connector::Connect() {
    auto line = std::make_shared<Line>();
    line->peer = ++network.lastPeer;
    line->quality = quality;
    line->openedAt = network.now;
    // Listed before the service hears of the peer, so that a Send from within Connected finds the
    // line.
    network.lines[line->peer] = line;
    network.service.Connected(line->peer, network.now);
    return std::make_unique<Link>(network, line);
}

MemoryNetwork::MemoryNetwork(std::uint64_t seed) : random(seed), now(kStartTime) {}
MemoryNetwork::~MemoryNetwork() = default;

void MemoryNetwork::Advance(double seconds) {
    const double until = now + seconds;
    // The first flight is looked up anew each time, because landing one can launch others that are
    // due within the same step.
    while (!flights.empty() && flights.begin()->first <= until) {
        auto due = flights.extract(flights.begin());
        now = due.key();
        Land(std::move(due.mapped()));
    }
    now = until;
    service.Tick(now);
}

void MemoryNetwork::Send(PeerId peer, const Bytes& packet, Delivery delivery) {
    if (const auto line = lines.find(peer); line != lines.end()) Launch(line->second, false, packet, delivery);
}

void MemoryNetwork::Drop(PeerId peer) {
    if (const auto line = lines.extract(peer)) line.mapped()->closed = true;
}

void MemoryNetwork::Launch(const std::shared_ptr<Line>& line, bool toService, Bytes packet, Delivery delivery) {
    const std::uint64_t sequence = delivery == Delivery::Reliable ? line->directions[toService].sent++ : 0;
    flights.emplace(now + TravelTime(*line->quality), Flight{line, toService, delivery, sequence, std::move(packet)});
}

void MemoryNetwork::Land(Flight flight) {
    Line& line = *flight.line;
    if (line.closed) return;

    const bool lost = Chance() < line.quality->loss;
    if (flight.delivery == Delivery::Unreliable) {
        if (!lost) Deliver(line, flight.toService, std::move(flight.packet));
    } else if (lost) {
        // With a delay of 0.05 and no jitter, the retry lands 0.12 later. The margin keeps it
        // after now even at zero delay; with a loss of 1, Advance would otherwise never finish.
        const double retryAt = now + TravelTime(*line.quality) + TravelTime(*line.quality) + kResendMarginSeconds;
        flights.emplace(retryAt, std::move(flight));
    } else {
        Line::Direction& direction = line.directions[flight.toService];
        // If packet 1 lands before packet 0, it waits in early; once 0 lands, both are delivered
        // in order.
        direction.early[flight.sequence] = std::move(flight.packet);
        while (auto next = direction.early.extract(direction.delivered)) {
            ++direction.delivered;
            Deliver(line, flight.toService, std::move(next.mapped()));
        }
    }
}

void MemoryNetwork::Deliver(Line& line, bool toService, Bytes packet) {
    if (!toService) {
        line.inbox.push_back({std::move(packet), now - line.openedAt});
    } else if (packet.empty()) {
        // Removed first, so that nothing the service sends while handling the departure goes out
        // to this peer.
        Drop(line.peer);
        service.Disconnected(line.peer);
    } else {
        service.Received(line.peer, packet, now);
    }
}

double MemoryNetwork::TravelTime(const LinkQuality& quality) {
    return quality.delaySeconds + quality.jitterSeconds * Chance();
}

double MemoryNetwork::Chance() { return std::uniform_real_distribution<double>(0, 1)(random); }

}  // namespace tk::services
