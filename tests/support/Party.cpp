/*
 * Steps a shared in-memory network and its phones together, frame by frame, so that joining a room
 * needs no real waiting. Whichever phone is current decides whose Room() is used.
 */
#include "support/Party.h"

namespace tk::test {

using services::MemoryNetwork;

Phone& Party::AddPhone(Device::Setup setup) {
    // The first phone keeps the given seed, the second gets one more, and so on.
    setup.seed += phonesAdded++;
    Phone& phone = phones.emplace_back(std::move(setup));
    phone.Provide<RoomConnector>(std::make_shared<MemoryNetwork::Connector>(network));
    return phone;
}

Phone& Party::Enter(Phone& phone, const Properties& properties) {
    constexpr int kPatienceFrames = 600;
    const bool first = std::ranges::none_of(phones, [](Phone& other) {
        other.MakeCurrent();
        return Room().InRoom();
    });
    // The search above has made other phones current, so this one must be chosen again before
    // Room() is used.
    phone.MakeCurrent();
    Room().SetLocalProperties(properties);
    Room().Connect();
    for (int i = 0; i < kPatienceFrames && !Room().IsConnected(); ++i) RunFrames();
    first ? Room().CreateRoom(kRoom, 20) : Room().JoinRoom(kRoom);
    for (int i = 0; i < kPatienceFrames && !Room().InRoom(); ++i) RunFrames();
    EXPECT_TRUE(Room().InRoom());
    RunFrames(3);
    return phone;
}

void Party::RunFrames(int count) {
    // Stepping the phones may change the current device, so it is noted here and put back at the
    // end.
    Device* const current = Device::CurrentOrNull();
    for (int i = 0; i < count; ++i) {
        network.Advance(1.0 / 60);
        for (Phone& phone : phones) phone.RunFrames();
    }
    if (current) current->MakeCurrent();
}

}  // namespace tk::test
