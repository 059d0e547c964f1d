#pragma once

#include "race/pickups/MiniMap.h"
#include "scenes/race/RaceSet.h"

namespace tk::scenes {

/// What the kart parts switch over once the kart is whole.
struct RacerAlerts {
    race::MiniMap& minimap;
    /// Shows the plain road at first.
    Image& mapPicture;
    /// The same with the start line and the obstacles' places.
    Sprite raceMap;
    /// The little window that shows how near the obstacle is.
    SceneObject& portal;
    /// The parent of the numbers that fall down the screen.
    SceneObject& fallingNumbers;
};

/// The obstacles on the racer's track with their zones, the three warning bands and the minimap.
RacerAlerts AddRacerAlerts(const RaceSet& set);

}  // namespace tk::scenes
