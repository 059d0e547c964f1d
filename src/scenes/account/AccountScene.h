#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

// Builds into the scene it is given and returns nothing.
void BuildAccount(Scene& scene);

}  // namespace tk::scenes
