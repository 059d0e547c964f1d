#pragma once

#include <map>

#include "scenes/look/Model.h"
#include "spectator/obstacles/ARObsticles.h"

namespace tk::scenes {

// Both face +z, stand on y = 0 and are about one unit tall.
/// A whole robot in one piece, with its arms raised.
Model RobotModel(Color paint);
Model RobotEggModel();

/// Builds worker robots, which share its meshes.
class RobotFactory {
public:
    static constexpr float kHeight = 25;

    RobotFactory();

    /// A hidden robot in the obstacle's next slot, at `place` in the obstacle's space and turned towards it.
    spectator::WorkerBot& AddWorker(spectator::ARObsticles& obstacle, spectator::WorkerBotType type, Vec3 place,
                                    bool timed = true) const;

private:
    std::map<spectator::WorkerBotType, MeshPtr> bodies;
    std::map<spectator::ToolType, MeshPtr> tools;
    MeshPtr arms, rock;
};

}  // namespace tk::scenes
