#pragma once

#include "scenes/race/Circuit.h"
#include "scenes/spectator/ObstacleModels.h"
#include "spectator/obstacles/WorkerBot.h"

namespace tk::scenes {

struct ObstacleKind {
    const char* name;
    ObstacleLook look;
    /// Says how spectators clear it: by robots, by a gesture, or by one of the two hunts.
    std::string_view tag;
    const char* icon;
    spectator::WorkerBotType robots = spectator::WorkerBotType::Rocks;
};

/// What stands at each of the circuit's obstacle places. The egglet's must be the seventh.
inline constexpr ObstacleKind kObstacleKinds[] = {
    {"Rocks", ObstacleLook::Rocks, "newrock", "🤖"},
    {"Trees", ObstacleLook::Trees, "newrock", "🤖", spectator::WorkerBotType::Trees},
    {"Zebras", ObstacleLook::Zebras, "newrock", "🤖", spectator::WorkerBotType::ZebraCrossing},
    {"Barrier", ObstacleLook::TrainBarrier, "newrock", "🤖", spectator::WorkerBotType::TrainBarrier},
    {"Bubbles", ObstacleLook::Bubbles, "tap", "👆"},
    {"Sand", ObstacleLook::Sand, "truckobs", "🚜"},
    {"Jelly", ObstacleLook::Jelly, "unique", "🐣"},
    {"Balloons", ObstacleLook::Balloons, "up", "⬆"},
};
static_assert(std::size(kObstacleKinds) == circuit::kObstacles.size());

}  // namespace tk::scenes
