#pragma once

#include "scenes/look/Model.h"

namespace tk::scenes {

/// A picture of a model, seen along +z without perspective: `area` of its x-y plane fills `width` pixels. It gives an
/// icon to whatever has no emoji. `rim` pixels of ink go round it.
Sprite Portrait(const Model& model, const Rect& area, int width = 128, int rim = 0);

}  // namespace tk::scenes
