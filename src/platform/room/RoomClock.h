#pragma once

#include <deque>

namespace tk {

/// Follows the room service's clock from ping round trips, and never runs backwards.
class RoomClock {
public:
    /// A ping left at `sentAt`, was answered at `serverTime`, and the answer came at `arrivedAt`.
    void AddSample(double sentAt, double serverTime, double arrivedAt);

    /// The room time at the local time `now`. It stands still while a correction catches up with it.
    double Read(double now);

    int SampleCount() const { return static_cast<int>(samples.size()); }

private:
    /// What one round trip proves about (server clock - local clock).
    struct Bounds {
        double atLeast, atMost;
    };

    std::deque<Bounds> samples;
    double offset = 0;
    double latest = 0;
};

}  // namespace tk
