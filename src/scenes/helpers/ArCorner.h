#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

/// The fair's second page, hidden at first: a table in AR on which the diagnostic components can be tried.
SceneObject& AddArCorner(Scene& scene);

}  // namespace tk::scenes
