#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

/// `GameNetwork`: the racer's track and the spectator's table, of which each device shows one.
void BuildRace(Scene& scene);

}  // namespace tk::scenes
