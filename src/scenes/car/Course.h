#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

/// A fenced oval with bumps, a ramp and cones. Its first straight starts at the origin and runs along +z.
void AddCarCourse(Scene& scene);

}  // namespace tk::scenes
