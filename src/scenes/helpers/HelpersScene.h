#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

/// A little fair at which each of the small helper components can be seen at work.
void BuildHelpers(Scene& scene);

}  // namespace tk::scenes
