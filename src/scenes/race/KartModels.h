#pragma once

#include "scenes/look/Model.h"

/// The pieces of a kart, which faces +z and stands on y = 0.
namespace tk::scenes {

/// The middle of the kart's sphere, whose pose is what travels through the room, is this far above the road.
constexpr float kKartRadius = 1.2f;
constexpr float kWheelRadius = 0.52f;
/// The right wheels; the left ones are their mirror images.
constexpr Vec3 kFrontWheel{1.12f, kWheelRadius, 1.2f}, kBackWheel{1.18f, kWheelRadius, -1.05f};
constexpr Vec3 kSeat{0, 0.68f, -0.35f}, kSteeringWheel{0, 1.3f, 0.42f};

/// The painted panels.
Model KartShellModel(Color paint);
/// Floor, seat, engine and pipes.
Model KartFrameModel();
Model KartWingModel(Color color);
Model KartBumperModel(Color color);
/// Its axle lies along y.
Model KartWheelModel(Color hub);
/// In the xy plane.
Model SteeringWheelModel();

/// A whole kart with an egglet at the wheel, in one light mesh, its origin at the middle of its sphere.
Model RivalKartModel(Color paint);

}  // namespace tk::scenes
