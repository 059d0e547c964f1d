#pragma once

#include "platform/scene/Component.h"

namespace tk::race {

/// Gives every joystick to input player 0, also those that are plugged in while it is enabled.
class WheelAutoAssign : public Component {
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tk::race
