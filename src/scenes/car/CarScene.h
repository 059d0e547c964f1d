#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

/// The stand-alone car on its practice course.
void BuildCar(Scene& scene);

}  // namespace tk::scenes
