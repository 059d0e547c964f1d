/*
 * Draws a chain of points as flat quads, each segment on its own. The setters store points and
 * colours, and Paint reads them afresh on each call.
 */
#include "spectator/alerts/UIPolyline.h"

#include "platform/ui/Painter.h"

namespace tk::spectator {

void UIPolyline::SetPoints(std::vector<Vec2> newPoints) {
    points = std::move(newPoints);
    thickness = kThickness;
}

void UIPolyline::SetSolidColor(Color solid) {
    useGradient = false;
    color = solid;
}

void UIPolyline::SetGradient(Color start, Color end) {
    useGradient = true;
    startColor = start;
    endColor = end;
}

void UIPolyline::Paint(const Painter& painter, const Rect&) const {
    // The floor of 1 keeps the division in colorAt defined for lists of two points or fewer.
    const float gradientSpan = std::max(static_cast<float>(points.size()) - 2, 1.0f);
    const auto colorAt = [&](std::size_t i) {
        return useGradient ? Lerp(startColor, endColor, i / gradientSpan) : color;
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 from = points[i], to = points[i + 1], along = Normalized(to - from);
        // Half the thickness goes to either side: at 30, a segment along (1, 0) gets a side of (0,
        // 15).
        const Vec2 side = Vec2{-along.y, along.x} * (thickness / 2);
        const PaintVertex quad[] = {{from - side, colorAt(i)},
                                    {from + side, colorAt(i)},
                                    {to + side, colorAt(i + 1)},
                                    {to - side, colorAt(i + 1)}};
        painter.Polygon(quad);
    }
}

}  // namespace tk::spectator
