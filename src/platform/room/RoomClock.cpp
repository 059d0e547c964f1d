#include "platform/room/RoomClock.h"

#include <algorithm>

namespace tk {
namespace {

// Enough to have met a quick trip each way, and few enough that two crystals cannot drift apart meanwhile.
constexpr std::size_t kKeptSamples = 64;

}  // namespace

void RoomClock::AddSample(double sentAt, double serverTime, double arrivedAt) {
    samples.push_back({serverTime - arrivedAt, serverTime - sentAt});
    if (samples.size() > kKeptSamples) samples.pop_front();

    // The quickest trip out and the quickest trip back need not belong to the same ping.
    Bounds tightest = samples.front();
    for (const Bounds& sample : samples) {
        tightest.atLeast = std::max(tightest.atLeast, sample.atLeast);
        tightest.atMost = std::min(tightest.atMost, sample.atMost);
    }
    offset = tightest.atLeast / 2 + tightest.atMost / 2;
}

double RoomClock::Read(double now) {
    if (!samples.empty()) latest = std::max(latest, now + offset);
    return latest;
}

}  // namespace tk
