#pragma once

#include <array>

#include "platform/math/Quat.h"

/// The plan of the race track. A place on it is a distance from the start line, which wraps around the lap, and a
/// lateral offset to the right of the centre line.
namespace tk::scenes::circuit {

/// The land around the track: centred on the origin, with the proportions of a sheet of A4.
constexpr Vec2 kLandSize{464, 328};
constexpr float kLandLevel = -0.3f;

constexpr float kRoadEdge = 8.5f, kKerbEdge = 9.5f;
/// Between the two barriers there is room for three lanes.
constexpr float kHalfWidth = 11, kLaneWidth = 2 * kHalfWidth / 3;

struct Stretch {
    float from, to;

    constexpr bool Contains(float distance) const { return distance >= from && distance < to; }
};

/// Straight along +z, from the grid to the start line.
constexpr Stretch kRunUp{-104, 0};
constexpr Stretch kQuestions{112, 312};
constexpr Stretch kTunnel{478, 632};
constexpr Stretch kTurns{760, 985};
constexpr Stretch kHills{1015, 1155};

constexpr float kFuel = 692, kThunder = 1308;
inline constexpr std::array kBoostPads{14.0f, 642.0f, 1340.0f};
inline constexpr std::array kColourGates{408.0f, 748.0f};

struct Ramp {
    float distance, length, height;
    const char* tag;
};
constexpr float kRampHalfWidth = 4.5f;
inline constexpr std::array kRamps{Ramp{1192, 10, 1.7f, "ramp"}, Ramp{1244, 14, 3.2f, "rampBig"}};

/// Something in the way, to be passed on the left (-1) or on the right (1).
struct Blockage {
    float distance, freeSide;
};
/// A wall closes one outer lane.
inline constexpr std::array kWalls{Blockage{724, -1}, Blockage{1226, 1}};
/// An obstacle closes all but one outer lane, until the spectators clear it.
inline constexpr std::array kObstacles{Blockage{80, -1}, Blockage{340, 1},  Blockage{446, -1}, Blockage{668, -1},
                                       Blockage{880, 1}, Blockage{1003, 1}, Blockage{1165, 1}, Blockage{1385, -1}};

/// Of one lap.
float Length();
/// Facing along the road, and pitched with it.
Pose At(float distance, float lateral = 0, float height = 0);
/// Degrees.
float Heading(float distance);

struct Spot {
    float distance, lateral;
};
/// The place on the track that is nearest to a point, seen from above.
Spot Locate(Vec3 point);

}  // namespace tk::scenes::circuit
