#include <cstdlib>

#include "services/rooms/RoomService.h"

namespace {

using namespace tk;

constexpr services::PeerId kPeers = 4;

void Require(bool holds) {
    if (!holds) std::abort();
}

/// Whatever the service is fed, a client must be able to read all that it says, and the room next door hears nothing.
class CheckingTransport : public services::Transport {
public:
    services::PeerId bystander = 0;

    void Send(services::PeerId peer, const Bytes& packet, Delivery) override {
        Require(peer != bystander && wire::DecodeNotice(packet).has_value());
    }
    void Drop(services::PeerId) override {}
};

void FuzzDecoders(std::span<const std::uint8_t> packet) {
    if (auto request = wire::DecodeRequest(packet)) Require(wire::EncodeRequest(*request).size() == packet.size());
    if (auto notice = wire::DecodeNotice(packet)) Require(wire::EncodeNotice(*notice).size() == packet.size());
}

/// The input is a row of steps: a byte that picks the peer and what it does, two bytes of length, and a packet.
void FuzzService(std::span<const std::uint8_t> input) {
    CheckingTransport transport;
    services::RoomService service(transport);
    const auto enter = [&](services::PeerId peer, wire::Request request) {
        service.Connected(peer, 0);
        service.Received(peer, wire::EncodeRequest(std::move(request)), 0);
    };
    enter(kPeers + 1, wire::CreateRoom{"Next door", 1, {}});
    transport.bystander = kPeers + 1;
    enter(1, wire::CreateRoom{"A", 3, {}});
    enter(2, wire::JoinRoom{"A", {}});
    service.Connected(3, 0);

    for (double now = 0; input.size() >= 3; now += 0.5) {
        const services::PeerId peer = 1 + input[0] % kPeers;
        const int action = input[0] / 32;
        const std::size_t length = input[1] | (input[2] % 16) << 8;
        const auto packet = input.subspan(3, std::min(length, input.size() - 3));
        input = input.subspan(3 + packet.size());

        if (action == 7) service.Disconnected(peer);
        if (action == 6) enter(peer, wire::JoinRoom{"A", {}});
        service.Received(peer, packet, now);
        service.Tick(now);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzDecoders({data, size});
    FuzzService({data, size});
    return 0;
}
