#pragma once

#include <functional>

#include "minigames/drawing/Raster.h"

namespace tk::minigames {

/// True when every channel, alpha too, differs by less than `tolerance`.
bool ColorsSimilar(Color a, Color b, float tolerance);

/// Paints the pixels that are joined to `start`, side by side, by pixels similar to it. A pixel for which
/// `isBarrier` (if given) holds is neither painted nor crossed.
void FloodFill(const Raster& raster, Pixel start, Color paint, float tolerance,
               const std::function<bool(int x, int y)>& isBarrier = {});

}  // namespace tk::minigames
