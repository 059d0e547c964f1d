#pragma once

#include <vector>

#include "scenes/look/Model.h"

namespace tk::scenes {

enum class ObstacleLook { Rocks, Trees, Zebras, TrainBarrier, Bubbles, Sand, Jelly, Balloons };

/// The pieces of an obstacle in the order in which they go. Together they are two lanes wide and stand on y = 0,
/// across a road that runs along z.
std::vector<Model> ObstaclePieces(ObstacleLook look);

/// One block of the wall: 8 wide, 9 tall, top bricks first.
std::vector<Model> BrickPieces(Color color);

// Both face +z and are about 2 units long.
Model DiggerModel();
Model TreasureModel();

}  // namespace tk::scenes
