#pragma once

#include <map>
#include <memory>
#include <random>

#include "platform/room/RoomLink.h"
#include "services/rooms/RoomService.h"

namespace tk::services {

/// How one device's link treats each packet, in both directions.
struct LinkQuality {
    double delaySeconds = 0;
    double jitterSeconds = 0;  ///< Up to this much is added to the delay.
    double loss = 0;           ///< 0 to 1. A lost reliable packet is sent again, and holds up those behind it.
};

/// The room service and its clients' links inside one process, in stepped time. It must outlive its connectors.
class MemoryNetwork : private Transport {
public:
    /// One device's way into the network.
    class Connector : public RoomConnector {
    public:
        explicit Connector(MemoryNetwork& network) : network(network) {}

        /// Holds at once, for a link that is already open too.
        void SetQuality(const LinkQuality& value) { *quality = value; }
        std::unique_ptr<RoomLink> Connect() override;

    private:
        MemoryNetwork& network;
        std::shared_ptr<LinkQuality> quality = std::make_shared<LinkQuality>();
    };

    explicit MemoryNetwork(std::uint64_t seed = 1);
    ~MemoryNetwork() override;

    /// Lets time pass, and carries every packet that is due.
    void Advance(double seconds);

    /// The true room time.
    double Now() const { return now; }

private:
    class Link;
    struct Line;
    struct Flight {
        std::shared_ptr<Line> line;
        bool toService;
        Delivery delivery;
        std::uint64_t sequence;  ///< Among the reliable packets of its line and direction.
        Bytes packet;            ///< Empty for hanging up.
    };

    void Send(PeerId peer, const Bytes& packet, Delivery delivery) override;
    void Drop(PeerId peer) override;

    void Launch(const std::shared_ptr<Line>& line, bool toService, Bytes packet, Delivery delivery);
    void Land(Flight flight);
    void Deliver(Line& line, bool toService, Bytes packet);
    double TravelTime(const LinkQuality& quality);
    double Chance();

    RoomService service{*this};
    std::mt19937_64 random;
    double now;
    PeerId lastPeer = 0;
    std::map<PeerId, std::shared_ptr<Line>> lines;
    std::multimap<double, Flight> flights;  ///< By time of arrival.
};

}  // namespace tk::services
