#pragma once

#include "platform/scene/Scene.h"

/// The four throwing games in the AR room.
namespace tk::scenes {

void BuildBasketball(Scene& scene);
void BuildRecycling(Scene& scene);
void BuildDarts(Scene& scene);
void BuildPaintDarts(Scene& scene);

}  // namespace tk::scenes
