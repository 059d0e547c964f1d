#pragma once

#include "minigames/drawing/Raster.h"
#include "platform/render/Texture.h"

namespace tk::minigames {

/// Lays `foreground` over `background`; either may be see-through.
Color AlphaBlend(Color background, Color foreground);

/// Squeezes the sprite into a square that reaches `halfSide` pixels either way from `at`.
void StampSprite(const Raster& raster, Pixel at, const Sprite& sprite, int halfSide, float opacity);

/// Lays the sprite over the middle of the raster, as large as fits into `share` of its width and height.
void PrintCentered(const Raster& raster, const Sprite& sprite, float share);

/// The sprite's nearest pixel at shares from 0 (its first column or row) to 1 (its last).
Color SampleSprite(const Sprite& sprite, Vec2 share);

}  // namespace tk::minigames
