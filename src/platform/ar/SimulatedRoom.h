#pragma once

#include "platform/ar/ArReading.h"
#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"

namespace tk {

/// Stands in for the real room where there is no camera. Its object, directly below the tracking origin, holds the
/// furniture. The phone is walked with W, A, S, D and turned with the right mouse button.
class SimulatedRoom : public Component {
public:
    // All in metres, in the tracking space.
    Vec3 position{0, 1.3f, 0};  ///< of the phone
    float yaw = 0, pitch = 0;   ///< degrees; a positive pitch looks down
    float fieldOfView = 60;
    Bounds walkable;
    Pose picture;
    /// The first is the table, which the phone cannot sink into and over which it moves slowly.
    std::vector<Surface> surfaces;

    /// Moves the phone by this frame's input, and notes what it now looks at.
    void Sense(ArReading& reading);

    /// Turns the phone to a point. One on the table is seen from `tableDistance` away, as a seated child would.
    void CarryToSee(Vec3 point, float tableDistance);

private:
    Pose Phone() const { return {position, Quat::Euler(pitch, yaw, 0)}; }
    bool IsJustAboveTable(Vec3 point, float height) const;
    void Walk();

    std::vector<bool> seen;
};

}  // namespace tk
