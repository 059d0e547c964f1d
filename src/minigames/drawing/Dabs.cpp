/*
 * Stamps a single dab of each brush onto a raster. The solid brushes overwrite pixels, so
 * overlapping dabs stay even, while the airbrush, marker and textured brushes blend and grow
 * stronger where dabs overlap; oil overwrites a disc and then blends streaks over it. Discs and
 * nibs go through `ForBox`, which limits them to the raster. Nothing is remembered between dabs,
 * so the oil brush is handed its progress along the stroke.
 */
#include "minigames/drawing/Dabs.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Scalar.h"

namespace tk::minigames {
namespace {

// Cosine and sine of one angle, 25 degrees, so they have to change together or the nib is
// stretched as well as turned.
constexpr float kNibCos = 0.90630776f;
constexpr float kNibSin = 0.42261827f;
constexpr int kStreaksEachSide = 7;

// Opacity fades the colour toward the paper instead of making it transparent: black at 0.25 on
// white becomes an opaque grey of 0.75.
Color SolidColor(const Brush& brush) { return Lerp(brush.paper, brush.color, brush.opacity).WithAlpha(1); }

/// Visits the offsets from `at`, up to `reach` either way, that fall on the raster.
template <class Visit>
void ForBox(const Raster& raster, Pixel at, Pixel reach, Visit visit) {
    // Offsets are cut to the raster before the visit, so visitors may index pixels directly. With
    // the centre at row 2 and a reach of 5, the rows start at offset -2.
    for (int j = std::max(-reach.y, -at.y); j <= std::min(reach.y, raster.height - 1 - at.y); ++j) {
        for (int i = std::max(-reach.x, -at.x); i <= std::min(reach.x, raster.width - 1 - at.x); ++i) visit(i, j);
    }
}

template <class Visit>
void ForDisc(const Raster& raster, Pixel at, int radius, Visit visit) {
    // Squares are taken as `long long` because an int overflows once a side passes 46340.
    const auto squared = [](long long value) { return value * value; };
    ForBox(raster, at, {radius, radius}, [&](int i, int j) {
        // With radius 2, offset (1, 1) is inside, as 2 is at most 4, and (2, 1) is outside. Radius
        // 0 leaves just the centre, and a negative one nothing.
        if (squared(i) + squared(j) <= squared(radius)) visit(i, j);
    });
}

void DrawSmoothSolidDot(const Raster& raster, Pixel at, int radius, Color color) {
    const Color32 packed = ToColor32(color);
    ForDisc(raster, at, radius, [&](int i, int j) { raster.At(at.x + i, at.y + j) = packed; });
}

Pixel Along(Pixel from, Vec2 direction, float distance) {
    return {RoundToInt(static_cast<float>(from.x) + direction.x * distance),
            RoundToInt(static_cast<float>(from.y) + direction.y * distance)};
}

void DrawThinStreak(const Raster& raster, Pixel center, Vec2 direction, int length, Color color) {
    for (int m = -length; m <= length; ++m) {
        const Pixel pixel = Along(center, direction, static_cast<float>(m));
        raster.Blend(pixel.x, pixel.y, color);
    }
}

}  // namespace

void DrawEraser(const Raster& raster, Pixel at, const Brush& brush) {
    // Overwrites with clear pixels, because blending in a colour of zero alpha would not remove
    // paint. The brush's opacity plays no part.
    DrawSmoothSolidDot(raster, at, brush.size / 2, {0, 0, 0, 0});
}

void DrawNormalBrush(const Raster& raster, Pixel at, const Brush& brush) {
    DrawSmoothSolidDot(raster, at, brush.size / 2, SolidColor(brush));
}

void DrawCalligraphy(const Raster& raster, Pixel at, const Brush& brush, float widthMultiplier,
                     float heightMultiplier) {
    const Pixel axes{RoundToInt(static_cast<float>(brush.size) * widthMultiplier),
                     RoundToInt(static_cast<float>(brush.size) * heightMultiplier)};
    // A zero axis would divide by zero below. Size 2 with a height multiplier of 0.18 rounds to 0,
    // so such a dab draws nothing.
    if (axes.x <= 0 || axes.y <= 0) return;
    const auto a = static_cast<float>(axes.x), b = static_cast<float>(axes.y);
    const Color32 ink = ToColor32(SolidColor(brush));
    ForBox(raster, at, axes, [&](int i, int j) {
        // Turns the offset into the nib's own axes, where the ellipse test is simple. Size 20 with
        // multipliers 1.6 and 0.3 gives half axes of 32 and 6.
        const float along = static_cast<float>(i) * kNibCos + static_cast<float>(j) * kNibSin;
        const float across = static_cast<float>(j) * kNibCos - static_cast<float>(i) * kNibSin;
        if (along * along / (a * a) + across * across / (b * b) <= 1) raster.At(at.x + i, at.y + j) = ink;
    });
}

void DrawAirbrush(const Raster& raster, Pixel at, const Brush& brush, Random& random) {
    const int radius = brush.size / 2;
    const Color mist = brush.color.WithAlpha(0.35f * brush.opacity);
    // The number of drops grows with the size: 20 scatters 80 drops within a radius of 10.
    for (int drop = 0; drop < 4 * brush.size; ++drop) {
        const Vec2 offset = random.InsideUnitCircle() * static_cast<float>(radius);
        raster.Blend(at.x + RoundToInt(offset.x), at.y + RoundToInt(offset.y), mist);
    }
}

void DrawOilBrush(const Raster& raster, Pixel at, const Brush& brush, const StrokeFlow& flow) {
    const auto step = static_cast<float>(flow.step);
    // The disc swells as the stroke gets going, held back by whichever of progress and speed is
    // lower. At step 9 and speed 1 both give 0.5, so the body is 0.675 and a full radius of 10
    // becomes 7.
    const float body = 0.35f + 0.65f * std::min(Clamp01(step / 18), Clamp01(flow.speed * 0.5f));
    const int fullRadius = brush.size / 2;
    const int radius = std::max(RoundToInt(body * static_cast<float>(fullRadius)), 2);
    // Without a direction, the streaks would all collapse onto the centre pixel. The comparison is
    // with the squared length.
    const Vec2 direction = Dot(flow.direction, flow.direction) < 1e-10f ? Vec2{1, 0} : flow.direction;
    // Rises over the first 16 steps and is halfway at step 8.
    const float fade = SmoothStep(0, 1, step * 0.0625f);
    DrawSmoothSolidDot(raster, at, radius, brush.color.WithAlpha(brush.opacity * fade));

    const int length = RoundToInt(1.1f * static_cast<float>(radius));
    for (int k = -kStreaksEachSide; k <= kStreaksEachSide; ++k) {
        // Streak centres are laid out across the stroke: with radius 10 the outermost is about 4
        // pixels from the middle.
        const Pixel center = Along(at, {-direction.y, direction.x}, static_cast<float>(k * radius) * 0.055f);
        // The noise changes slowly with the step, so a streak keeps nearly the same shade from dab
        // to dab. The shade can reach 1.08, which is why the channels are clamped.
        const float shade = 0.85f + 0.23f * Clamp01(PerlinNoise(static_cast<float>(k) * 0.2f, step * 0.05f));
        const Color streak{Clamp01(brush.color.r * shade), Clamp01(brush.color.g * shade),
                           Clamp01(brush.color.b * shade), fade * brush.opacity * 0.28f};
        DrawThinStreak(raster, center, direction, length, streak);
    }
}

void DrawTexturedBrush(const Raster& raster, Pixel at, const Brush& brush) {
    const int radius = brush.size / 2;
    ForDisc(raster, at, radius, [&](int i, int j) {
        const int x = at.x + i, y = at.y + j;
        const float distance = Length(Vec2{static_cast<float>(i), static_cast<float>(j)});
        // Full strength at the centre, half at 5 pixels out of 10, and none at the rim. A radius
        // of 0 covers one pixel and must not be divided by.
        const float edge = radius > 0 ? SmoothStep(0, 1, 1 - distance / static_cast<float>(radius)) : 1;
        // Sampled at the picture's position, not the dab's offset, so the grain stays put while
        // dabs pass over it. The smaller factor for y draws it out vertically.
        const float grain = Clamp01(PerlinNoise(static_cast<float>(x) * 0.08f, static_cast<float>(y) * 0.015f));
        raster.Blend(x, y, brush.color.WithAlpha(brush.opacity * 0.45f * edge * (0.55f + 0.45f * grain)));
    });
}

void DrawMarker(const Raster& raster, Pixel at, const Brush& brush) {
    const Color ink = brush.color.WithAlpha(0.65f * brush.opacity);
    ForDisc(raster, at, brush.size / 2, [&](int i, int j) { raster.Blend(at.x + i, at.y + j, ink); });
}

}  // namespace tk::minigames
