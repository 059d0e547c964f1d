/*
 * Paints sprites, textures and plates. Image::Paint turns the fill share into convex clip regions
 * and paints the whole shape once under each. A plate is a series of nested contours with equally
 * many points, so that neighbours join into rings of quads and the innermost is filled as one
 * polygon. Soft edges come from contours that start out transparent.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Painter.h"

namespace tk {
namespace {

constexpr Color kShade = Color::Hex(0x1E2048);

/// One outline of a plate. The space between two of them blends their colours.
struct Contour {
    Rect box;
    float radius = 0;
    Color bottom, top;

    // Stops at half the box, so the size never turns negative. A negative distance grows the box
    // and the radius, as the shadow does. The radius may fall below zero here; Trace clamps it.
    Contour Inset(float by, Color newBottom, Color newTop) const {
        by = std::min({by, box.width / 2, box.height / 2});
        return {{box.x + by, box.y + by, box.width - 2 * by, box.height - 2 * by}, radius - by, newBottom, newTop};
    }
    Contour Inset(float by, Color color) const { return Inset(by, color, color); }
};

std::vector<PaintVertex> Trace(const Contour& contour, int stepsPerCorner) {
    const Rect& box = contour.box;
    const float radius = Clamp(contour.radius, 0, std::min(box.width, box.height) / 2);
    const Vec2 reach = box.Size() / 2 - Vec2{radius, radius};
    constexpr Vec2 kQuadrants[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    std::vector<PaintVertex> points;
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of each arc are included, so 4 steps make 5 points a corner and 20 in all. A
        // radius of zero still gives that number, with points coinciding, which PaintPlate relies
        // on to pair contours by index.
        for (int step = 0; step <= stepsPerCorner; ++step) {
            const float angle = (corner + static_cast<float>(step) / stepsPerCorner) * kPi / 2;
            const Vec2 at =
                box.Center() + Scale(kQuadrants[corner], reach) + Vec2{std::cos(angle), std::sin(angle)} * radius;
            points.push_back({at, Lerp(contour.bottom, contour.top, InverseLerp(box.y, box.Max().y, at.y))});
        }
    }
    return points;
}

/// From the outside in. Nothing overlaps, so every pixel is drawn once and a see-through plate is even.
std::vector<Contour> ContoursOf(const Plate& plate, const Rect& box, Color color, float soft) {
    Contour edge{box, std::min({plate.cornerRadius, box.width / 2, box.height / 2})};
    const Color rim = plate.borderColor.WithAlpha(plate.borderColor.a * color.a);
    const Color lip = Lerp(color, kShade.WithAlpha(color.a), 0.24f);
    std::vector<Contour> contours;
    if (plate.shadow > 0) {
        contours.push_back(edge.Inset(-plate.shadow, kShade.WithAlpha(0)));
        // A shadow of 10 grows the box by 10 on each side and lowers it by 6, so it shows 16 below
        // the plate and 4 above.
        contours.back().box.y -= plate.shadow * 0.6f;
        contours.push_back(edge.Inset(0, kShade.WithAlpha(0.3f * color.a), kShade.WithAlpha(0.1f * color.a)));
    } else {
        // The plate's own colour at zero alpha, so that the edge fades without a tint.
        contours.push_back(edge.Inset(0, (plate.border > 0 ? rim : color).WithAlpha(0)));
    }
    if (plate.border > 0) {
        contours.push_back(edge.Inset(soft, rim));
        // Two contours in the rim colour make an even band between them. Moving edge inwards lets
        // the lip and the face start inside the border.
        contours.push_back(edge = edge.Inset(std::max(plate.border, soft), rim));
    }
    if (plate.lip > 0) {
        contours.push_back(edge = edge.Inset(soft, lip, color));
        // Only the lower edge rises, with the colours kept, so the band opens at the bottom while
        // the upper edges coincide.
        edge.box = {edge.box.x, edge.box.y + plate.lip, edge.box.width, std::max(edge.box.height - plate.lip, 0.0f)};
        contours.push_back(edge);
    }
    contours.push_back(edge.Inset(soft, color, Lerp(color, kWhite.WithAlpha(color.a), plate.gloss)));
    return contours;
}

void PaintPlate(const Painter& painter, const Plate& plate, const Rect& box, Color color) {
    const float radius = std::min({plate.cornerRadius, box.width / 2, box.height / 2});
    // More steps for larger corners: a radius of 20 with an edge width of 1 gives 0.8 * 4.47,
    // rounded to 4.
    const int steps = std::clamp(RoundToInt(0.8f * std::sqrt(radius / painter.EdgeWidth())), 1, 16);
    std::vector<PaintVertex> outer;
    for (const Contour& contour : ContoursOf(plate, box, color, painter.EdgeWidth())) {
        std::vector<PaintVertex> inner = Trace(contour, steps);
        // The first contour has no outer neighbour, so this loop does nothing for it.
        for (std::size_t i = 0; i < outer.size(); ++i) {
            const std::size_t next = (i + 1) % outer.size();
            painter.Polygon(std::array{outer[i], outer[next], inner[next], inner[i]});
        }
        outer = std::move(inner);
    }
    if (color.a > 0) painter.Polygon(outer);
}

/// The convex regions that together make the filled part.
std::vector<std::vector<HalfPlane>> FilledRegions(Image::Fill fill, float amount, const Rect& box) {
    // One region without half-planes, which clips nothing; an empty outer list would paint nothing
    // at all.
    if (amount >= 1) return {{}};
    const Vec2 level = box.Min() + box.Size() * amount;
    if (fill == Image::Fill::Horizontal) return {{{level, {-1, 0}}}};
    if (fill == Image::Fill::Vertical) return {{{level, {0, -1}}}};
    const HalfPlane rightHalf{box.Center(), {1, 0}}, leftHalf{box.Center(), {-1, 0}};
    // The normal points to the side that the hand has swept. At 0.25 the hand points right and the
    // normal up, which leaves the upper right quarter of the right half.
    const HalfPlane behindHand{box.Center(), {-std::cos(amount * 2 * kPi), std::sin(amount * 2 * kPi)}};
    if (amount <= 0.5f) return {{rightHalf, behindHand}};
    // Past one half the sector is no longer convex, so it is split into the full right half and a
    // part of the left.
    return {{rightHalf}, {leftHalf, behindHand}};
}

}  // namespace

void Image::Paint(const Painter& painter, const Rect& box) const {
    if (fillAmount <= 0 || color.a <= 0 || box.width <= 0 || box.height <= 0) return;
    const Rect shown = sprite && preserveAspect ? FitInside(box, sprite.PixelSize()) : box;
    const bool plain = plate.cornerRadius <= 0 && plate.border <= 0 && plate.gloss <= 0 && plate.shadow <= 0;
    // Regions are measured on the fitted rectangle, so the empty margins of a sprite that keeps
    // its aspect do not count towards the fill.
    for (auto& region : FilledRegions(fill, fillAmount, shown)) {
        Painter part = painter;
        part.clip = std::move(region);
        if (sprite || plain) {
            part.Picture(shown, sprite, color);
        } else {
            PaintPlate(part, plate, shown, color);
        }
    }
}

void RawImage::Paint(const Painter& painter, const Rect& box) const {
    if (color.a > 0) painter.Picture(box, {ShownTexture(), uvRect}, material ? color * material->color : color);
}

Rect FitInside(const Rect& box, Vec2 size) {
    // A size of 200 x 100 in a box of 100 x 60 scales by min(0.5, 0.6), giving 100 x 50 with 5
    // left above and below. Neither side of the size may be zero.
    const Vec2 fitted = size * std::min(box.width / size.x, box.height / size.y);
    return {box.Center().x - fitted.x / 2, box.Center().y - fitted.y / 2, fitted.x, fitted.y};
}

}  // namespace tk
