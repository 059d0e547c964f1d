#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

/// The game's AudioManager. Only the first one of a run lasts, so every scene that needs one adds this same one.
void AddSoundPlayer(Scene& scene);

}  // namespace tk::scenes
