#pragma once

#include "platform/scene/SceneObject.h"

namespace tk::scenes {

/// On a table the whole land is in view at once, so it has longer kerbstones, fewer and plainer trees and less
/// furniture.
enum class Detail { Full, TableTop };

/// All of the track that only stands there to be seen, on its rectangle of land: what the racer drives through, and
/// what the spectators see on the table.
SceneObject& AddTrackScenery(SceneObject& parent, Detail detail = Detail::Full);

/// What lies beyond that land for the racer: grass to the horizon, hills, balloons and clouds.
void AddHorizon(SceneObject& parent);

}  // namespace tk::scenes
