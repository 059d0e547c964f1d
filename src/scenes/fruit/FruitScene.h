#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

/// A picnic at which the fruit jumps, to be tapped.
void BuildFruit(Scene& scene);

}  // namespace tk::scenes
