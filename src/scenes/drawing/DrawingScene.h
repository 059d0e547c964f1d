#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

/// A sheet of paper on a desk, with tools to its left, crayons to its right, and pages to colour in.
void BuildDrawing(Scene& scene);

}  // namespace tk::scenes
