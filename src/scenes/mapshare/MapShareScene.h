#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

/// The map stands on the printed picture, and every phone in this scene sees where the others have put theirs.
void BuildMapShare(Scene& scene);

}  // namespace tk::scenes
