#pragma once

#include "scenes/spectator/RacerAlerts.h"

namespace tk::scenes {

/// All that there is to learn and to collect along the track, with its corner of the racer's display. The alerts
/// stay hidden until the kart has all its parts.
void AddActivities(const RaceSet& set, const RacerAlerts& alerts);

}  // namespace tk::scenes
