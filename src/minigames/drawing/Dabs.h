#pragma once

#include "minigames/drawing/Raster.h"
#include "platform/math/Random.h"
#include "platform/math/Vector.h"

namespace tk::minigames {

struct Brush {
    Color color;
    int size = 0;  ///< Pixels across.
    float opacity = 1;
    Color paper;  ///< What the solid brushes fade toward.
};

/// How the stroke has gone so far, which shapes the oil brush.
struct StrokeFlow {
    int step = 0;
    float speed = 1;  ///< Length of the last segment in pixels.
    Vec2 direction{1, 0};
};

// Each of these stamps one dab centred on `at`.

void DrawEraser(const Raster& raster, Pixel at, const Brush& brush);
void DrawNormalBrush(const Raster& raster, Pixel at, const Brush& brush);
/// A nib held at 25 degrees; the multipliers give its half-axes in brush sizes.
void DrawCalligraphy(const Raster& raster, Pixel at, const Brush& brush, float widthMultiplier, float heightMultiplier);
void DrawAirbrush(const Raster& raster, Pixel at, const Brush& brush, Random& random);
void DrawOilBrush(const Raster& raster, Pixel at, const Brush& brush, const StrokeFlow& flow);
/// The grain belongs to the paper, so going over a place again deepens the same pattern.
void DrawTexturedBrush(const Raster& raster, Pixel at, const Brush& brush);
void DrawMarker(const Raster& raster, Pixel at, const Brush& brush);

}  // namespace tk::minigames
