#pragma once

#include "platform/scene/Component.h"

namespace tk::race {

/// As much of the racer's minimap as the race itself needs to know.
class MiniMap : public Component {
public:
    /// Obstacle icons may be shown. Set once the kart has all its parts.
    bool flag = false;
};

}  // namespace tk::race
