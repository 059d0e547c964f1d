/*
 * Writes single pixels with a bounds check, converting between the float and the packed colour on
 * the way.
 */
#include "minigames/drawing/Raster.h"

#include <algorithm>

namespace tk::minigames {

void Raster::Set(int x, int y, Color color) const {
    if (Contains(x, y)) At(x, y) = ToColor32(color);
}

void Raster::Blend(int x, int y, Color color) const {
    if (!Contains(x, y)) return;
    const Color old = ToColor(At(x, y));
    Color mixed = Lerp(old, color, color.a);
    // Interpolating alpha too would thin an opaque pixel: 1 under 0.5 would become 0.75.
    mixed.a = std::max(old.a, color.a);
    At(x, y) = ToColor32(mixed);
}

}  // namespace tk::minigames
