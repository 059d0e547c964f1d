#pragma once

#include <string>

#include "platform/math/Color.h"
#include "race/track/Checkpoints.h"
#include "scenes/race/Circuit.h"

namespace tk::scenes {

/// A trigger on the track, higher than any jump. Unless told otherwise it reaches from barrier to barrier.
SceneObject& AddZone(SceneObject& parent, std::string name, std::string tag, float distance, float length = 2,
                     float lateral = 0, float width = 2 * circuit::kHalfWidth + 2);

/// A picture on a round board that hangs over the road, to be read from far away.
SceneObject& AddRoadSign(SceneObject& parent, std::string_view icon, Color color, float distance, float height = 14.5f);

struct TrackZones {
    race::TrackCheckpoints& checkpoints;
    /// The unseen fences that carry the two barriers up beyond the reach of any jump.
    SceneObject& fences;
};

/// All of the track that the kart can touch: road, barriers, walls, ramps, checkpoints and the tagged zones.
TrackZones AddTrackZones(SceneObject& parent);

}  // namespace tk::scenes
