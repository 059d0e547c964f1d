#pragma once

#include "platform/animation/Animator.h"
#include "scenes/look/Mascot.h"

namespace tk::scenes {

/// Tobble at the wheel, with every state and parameter by which the race makes him react.
Animator& AnimateDriver(const Mascot& mascot);
/// Swings out with the bools "tailleft" and "tailright".
Animator& AnimateTail(const Mascot& mascot);
/// Tobble floats down under an umbrella to where he was placed.
Animator& AnimateLanding(const Mascot& mascot);

}  // namespace tk::scenes
