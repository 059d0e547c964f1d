#pragma once

#include "scenes/race/RaceSet.h"

namespace tk::scenes {

/// What every device of a race needs in order to see the other racers and hear the cheering, and on a spectator's
/// device the whole game on the table.
void AddSpectatorSide(const RaceSet& set);

}  // namespace tk::scenes
