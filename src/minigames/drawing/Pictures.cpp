/*
 * Draws sprites onto a raster by picking single texture pixels, with no smoothing between them.
 * Stamping mixes ink through the raster's own blend, while printing and sampling share a lookup
 * that reaches exactly from the sprite's first pixel to its last.
 */
#include "minigames/drawing/Pictures.h"

namespace tk::minigames {
namespace {

// The sprite may be a part of a larger texture, so its lower UV corner is scaled to texture
// pixels.
Rect PixelRect(const Sprite& sprite) {
    const Vec2 corner = Scale(sprite.uv.Min(), sprite.texture->Size()), size = sprite.PixelSize();
    return {corner.x, corner.y, size.x, size.y};
}

// A print one pixel wide or high passes 0 as `whole` and so reads the first column or row instead
// of dividing by zero.
float Ratio(int part, int whole) { return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0; }

}  // namespace

Color AlphaBlend(Color background, Color foreground) {
    // The background counts only as far as the foreground lets it through. Half-opaque over
    // half-opaque gives `behind` 0.25 and `alpha` 0.75, so the front colour weighs two thirds.
    const float behind = background.a * (1 - foreground.a), alpha = foreground.a + behind;
    if (alpha <= 0.0001f) return kClear;
    const auto mix = [&](float back, float front) { return (front * foreground.a + back * behind) / alpha; };
    return {mix(background.r, foreground.r), mix(background.g, foreground.g), mix(background.b, foreground.b), alpha};
}

void StampSprite(const Raster& raster, Pixel at, const Sprite& sprite, int halfSide, float opacity) {
    const Rect source = PixelRect(sprite);
    const Pixel corner{at.x - halfSide, at.y - halfSide};
    // With `halfSide` 2 and a source 8 wide, steps 0 to 3 read offsets 0, 2, 4 and 6. A `halfSide`
    // of 0 leaves the loops empty, so the division is never reached.
    const auto nearest = [&](float start, float length, int step) {
        return RoundToInt(start + length * static_cast<float>(step) / static_cast<float>(2 * halfSide));
    };
    // Only the loop bounds are clipped. Steps still count from the unclipped corner, so a stamp
    // over the edge is cut off, not squeezed.
    for (int y = std::max(corner.y, 0); y < std::min(at.y + halfSide, raster.height); ++y) {
        for (int x = std::max(corner.x, 0); x < std::min(at.x + halfSide, raster.width); ++x) {
            const Color ink = ToColor(sprite.texture->GetPixel(nearest(source.x, source.width, x - corner.x),
                                                               nearest(source.y, source.height, y - corner.y)));
            if (ink.a > 0.05f) raster.Blend(x, y, ink.WithAlpha(ink.a * opacity));
        }
    }
}

void PrintCentered(const Raster& raster, const Sprite& sprite, float share) {
    const Vec2 size = sprite.PixelSize();
    if (size.x <= 0 || size.y <= 0) return;
    const auto room = [&](int side) { return static_cast<float>(RoundToInt(share * static_cast<float>(side))); };
    // The smaller ratio keeps the proportions: a 100 by 50 sprite at share 0.8 on a 200 by 200
    // raster gets 1.6, and so prints at 160 by 80 from corner (20, 60).
    const float fit = std::min(room(raster.width) / size.x, room(raster.height) / size.y);
    const int width = std::max(1, RoundToInt(size.x * fit)), height = std::max(1, RoundToInt(size.y * fit));
    const Pixel corner{(raster.width - width) / 2, (raster.height - height) / 2};
    for (int y = std::max(corner.y, 0); y < std::min(corner.y + height, raster.height); ++y) {
        for (int x = std::max(corner.x, 0); x < std::min(corner.x + width, raster.width); ++x) {
            const Color ink = SampleSprite(sprite, {Ratio(x - corner.x, width - 1), Ratio(y - corner.y, height - 1)});
            if (ink.a > 0.01f) raster.Set(x, y, AlphaBlend(ToColor(raster.At(x, y)), ink));
        }
    }
}

Color SampleSprite(const Sprite& sprite, Vec2 share) {
    const Rect source = PixelRect(sprite);
    return ToColor(sprite.texture->GetPixel(RoundToInt(source.x) + RoundToInt((source.width - 1) * Clamp01(share.x)),
                                            RoundToInt(source.y) + RoundToInt((source.height - 1) * Clamp01(share.y))));
}

}  // namespace tk::minigames
