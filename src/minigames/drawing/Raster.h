#pragma once

#include <span>

#include "platform/math/Color.h"

namespace tk::minigames {

struct Pixel {
    int x = 0;
    int y = 0;
};

/// A writable view of a picture's pixels, row 0 at the bottom. Writes outside the picture are skipped.
struct Raster {
    int width = 0;
    int height = 0;
    std::span<Color32> pixels;

    bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    Color32& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    /// Replaces the pixel, alpha included.
    void Set(int x, int y, Color color) const;
    /// Moves the pixel's colour toward `color` by its alpha; the pixel's own alpha never falls.
    void Blend(int x, int y, Color color) const;
};

}  // namespace tk::minigames
