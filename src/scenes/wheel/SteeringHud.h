#pragma once

#include "race/wheel/SteeringDisplays.h"
#include "scenes/look/Ui.h"

namespace tk::scenes {

struct SteeringHud {
    SceneObject& root;
    race::SteerArrows& arrows;
    race::SteerSliderUI& slider;
};

/// Both steering displays on one plate, 420 x 112 before any scaling of its root. They show `wheel` while a joystick
/// is plugged in and the keys otherwise. The vehicle's indicator lamps are left for the caller to wire.
SteeringHud AddSteeringHud(SceneObject& canvas, Vec2 anchor, Vec2 offset, race::WheelSteerReader& wheel);

}  // namespace tk::scenes
