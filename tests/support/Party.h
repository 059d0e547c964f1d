#pragma once

#include <list>

#include "platform/room/RoomClient.h"
#include "playtest/Hosting.h"
#include "services/rooms/MemoryNetwork.h"
#include "support/Phone.h"

namespace tk::test {

/// Several phones that share a room service. Call `MakeCurrent` on a phone before touching its components.
class Party {
public:
    static constexpr char kRoom[] = "Den";

    explicit Party(std::uint64_t seed = 1) : network(seed) {}

    /// A phone that can reach the service, and is the current one.
    Phone& AddPhone(Device::Setup setup = {});
    /// Connects, and joins the room with these properties; the first to come creates it. The phone stays current.
    Phone& Enter(Phone& phone, const Properties& properties = {});
    Phone& Join(const Properties& properties = {}) { return Enter(AddPhone(), properties); }

    static void SetQuality(Phone& phone, const services::LinkQuality& quality) {
        playtest::Hosting::SetQuality(phone, quality);
    }

    /// Frames of a sixtieth of a second on every phone. The current phone stays current.
    void RunFrames(int count = 1);
    void RunFor(float seconds) { RunFrames(RoundToInt(seconds * 60)); }

    services::MemoryNetwork network;

private:
    std::list<Phone> phones;
    std::uint64_t phonesAdded = 0;
};

}  // namespace tk::test
