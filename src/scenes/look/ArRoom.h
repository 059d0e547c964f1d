#pragma once

#include "platform/ar/Trackables.h"

namespace tk::scenes {

struct ArRoomSetup {
    /// In the simulated room: seated at the table with the print, or standing at (0, 1.3, 0) and looking along +z,
    /// with the floor at y = 0, the far wall at z = 6 and the side walls at x = -3.5 and 3.5.
    bool seated = false;
    /// Balls bounce off the simulated floor, walls and table.
    bool solid = true;
    /// Detected planes and points are shown.
    bool showsPlanes = false;
    float unitsPerMetre = 1;
};

struct ArRoom {
    TrackingOrigin& origin;
    Camera& camera;             ///< the main camera
    SceneObject& cameraOffset;  ///< between the origin and the camera
    TrackedImageManager& images;
    PlaneManager& planes;
    PointCloudManager& points;
    RaycastManager& raycasts;
};

constexpr Vec2 kPrintSize{0.297f, 0.21f};

/// The AR view: the camera's picture, or a playroom with the print on its table and a hint on how to walk it.
ArRoom AddArRoom(Scene& scene, const ArRoomSetup& setup = {});
ArRoom AddArRoom(SceneObject& parent, const ArRoomSetup& setup = {});

}  // namespace tk::scenes
