/*
 * Turns convex shapes and sprites in an object's own space into overlay triangles. Picture builds
 * a quad and hands it to Polygon, which cuts it by each clip half-plane, then transforms, tints
 * and splits what is left. Snapped is separate: callers apply it to a point before they draw.
 */
#include "platform/ui/Painter.h"

namespace tk {
namespace {

std::vector<PaintVertex> Clipped(std::span<const PaintVertex> corners, const HalfPlane& keep) {
    std::vector<PaintVertex> inside;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const PaintVertex &a = corners[i], &b = corners[(i + 1) % corners.size()];
        const float depthA = Dot(a.position - keep.point, keep.normal);
        const float depthB = Dot(b.position - keep.point, keep.normal);
        if (depthA >= 0) inside.push_back(a);
        if ((depthA >= 0) == (depthB >= 0)) continue;
        // The ends lie on different sides, so the divisor can't be zero. Depths of 3 and -1 give t
        // = 0.75.
        const float t = depthA / (depthA - depthB);
        inside.push_back({Lerp(a.position, b.position, t), Lerp(a.color, b.color, t), Lerp(a.uv, b.uv, t)});
    }
    return inside;
}

Color Muted(Color color, bool picture) {
    if (picture) return color.WithAlpha(color.a * 0.5f);
    return Lerp(color, Color{0.8f, 0.82f, 0.87f, color.a}, 0.75f);
}

}  // namespace

void Painter::Polygon(std::span<const PaintVertex> corners, const TexturePtr& texture) const {
    std::vector<PaintVertex> kept;
    // Clipped returns a new vector before `kept` is overwritten, so `corners` may view the old
    // contents while they are being cut.
    for (const HalfPlane& keep : clip) corners = kept = Clipped(corners, keep);
    if (corners.size() < 3) return;

    const auto placed = [&](const PaintVertex& corner) {
        const Vec3 at = toOverlay.Point({corner.position.x, corner.position.y, 0});
        return OverlayVertex{{at.x, at.y}, corner.uv, ToColor32(muted ? Muted(corner.color, !!texture) : corner.color)};
    };
    // A fan around the first corner, right only for convex shapes: four corners give the triangles
    // 0-1-2 and 0-2-3.
    const OverlayVertex first = placed(corners[0]);
    OverlayVertex previous = placed(corners[1]);
    for (const PaintVertex& corner : corners.subspan(2)) {
        const OverlayVertex next = placed(corner);
        overlay.AddTriangle(texture, first, previous, next);
        previous = next;
    }
}

void Painter::Picture(const Rect& box, const Sprite& sprite, Color color) const {
    const auto corner = [&](Vec2 share) {
        return PaintVertex{box.Min() + Scale(share, box.Size()), color,
                           sprite.uv.Min() + Scale(share, sprite.uv.Size())};
    };
    Polygon(std::array{corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})}, sprite.texture);
}

Vec2 Painter::Snapped(Vec2 point) const {
    const auto unscaled = [this](float scale) { return std::abs(scale - pixelsPerUnit) < 1e-4f; };
    // Turning or scaling changes these diagonal entries, and then the point is left alone.
    if (pixelsPerUnit <= 0 || !unscaled(toOverlay.columns[0].x) || !unscaled(toOverlay.columns[1].y)) return point;
    const Vec3 pixel = toOverlay.Point({point.x, point.y, 0});
    // The shift is found in pixels and returned in units: at 2 pixels per unit, pixel 10.6 goes to
    // 11, a move of 0.2.
    return point + Vec2{std::round(pixel.x) - pixel.x, std::round(pixel.y) - pixel.y} / pixelsPerUnit;
}

}  // namespace tk
