/*
 * Declares the function that fills a scene with the lobby.
 */
#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

void BuildLobby(Scene& scene);

}  // namespace tk::scenes
