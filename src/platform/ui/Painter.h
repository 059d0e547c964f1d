#pragma once

#include <span>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/render/Overlay.h"

namespace tk {

struct PaintVertex {
    Vec2 position;
    Color color = kWhite;
    Vec2 uv;
};

/// The side of a line that `normal` points to.
struct HalfPlane {
    Vec2 point, normal;
};

/// What a graphic draws with, in its object's own space.
struct Painter {
    Overlay& overlay;
    Mat4 toOverlay;
    /// On a screen canvas, the pixels that a canvas unit covers. Zero in the world, where there is no pixel grid.
    float pixelsPerUnit = 1;
    /// Drains the colours, for a control that cannot be used now.
    bool muted = false;
    /// Only what lies on the inner side of all of these is drawn.
    std::vector<HalfPlane> clip;

    /// The corners of a convex shape, in order around it.
    void Polygon(std::span<const PaintVertex> corners, const TexturePtr& texture = nullptr) const;
    void Picture(const Rect& box, const Sprite& sprite, Color color) const;

    /// How wide the soft edge of a shape should be.
    float EdgeWidth() const { return pixelsPerUnit > 0 ? 1.2f / pixelsPerUnit : 1; }
    /// The nearest point on the screen's pixel grid, unless the object is scaled or turned.
    Vec2 Snapped(Vec2 point) const;
};

}  // namespace tk
