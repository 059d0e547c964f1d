/*
 * Declares the one function that fills a given scene with the menu.
 */
#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

void BuildMenu(Scene& scene);

}  // namespace tk::scenes
