#pragma once

#include "platform/animation/Animator.h"

namespace tk::race {

/// Has the mascot rejoice in one of four ways, 0 to 3, for the length of his current state.
Routine tobbleReaction(Ref<Animator> mascot, int ind);

}  // namespace tk::race
