#include <gtest/gtest.h>

#include "services/rooms/RoomService.h"

namespace tk::services {
namespace {

class Dropping : public Transport {
public:
    void Send(PeerId, const Bytes&, Delivery) override {}
    void Drop(PeerId peer) override { dropped.push_back(peer); }

    std::vector<PeerId> dropped;
};

// A device that keeps talking but never enters a room holds a place that a child could use.
TEST(RoomLobby, AConnectionThatJoinsNoRoomIsLetGo) {
    Dropping transport;
    RoomService service(transport);
    const auto say = [&](PeerId peer, wire::Request request, double now) {
        service.Received(peer, wire::EncodeRequest(std::move(request)), now);
    };
    service.Connected(1, 0);
    service.Connected(2, 0);
    say(1, wire::CreateRoom{"Den", 20, {}}, 0);
    service.Connected(3, 4);

    for (double now = 1; now <= RoomService::kLongestOutsideSeconds + 1; now += 1) {
        for (const PeerId peer : {1, 2, 3}) say(peer, wire::Ping{}, now);
        service.Tick(now);
    }

    EXPECT_EQ(transport.dropped, std::vector<PeerId>{2});
    EXPECT_TRUE(service.InRoom(1));
}

}  // namespace
}  // namespace tk::services
