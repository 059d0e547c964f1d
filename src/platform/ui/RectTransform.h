#pragma once

#include <array>
#include <optional>

#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"

namespace tk {

/// A rectangle anchored within its parent's rectangle, in canvas units with y up. The object's transform sits at the
/// pivot, so moving, turning and scaling the transform does the same to the rectangle and all below it.
class RectTransform : public Component {
public:
    /// A scale that is only drawn, for squashing and popping up. Layout and touches ignore it.
    Vec2 drawnScale{1, 1};

    /// The object's rectangle; one that has none is given a square of 100 in the middle of its parent.
    static RectTransform& Of(SceneObject& object);

    /// Shares of the parent's rectangle. Anchors that lie apart stretch the rectangle with its parent.
    void SetAnchors(Vec2 min, Vec2 max);
    /// A share of this rectangle.
    void SetPivot(Vec2 share);

    /// The pivot's offset from the anchors.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    /// The size beyond the span of the anchors: simply the size while they lie together.
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 size);

    Vec2 Size() const { return size; }
    /// Around the pivot, in the object's own space.
    Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    /// Lower left, upper left, upper right, lower right. On a screen canvas the world is measured in screen pixels.
    std::array<Vec3, 4> WorldCorners() const;

    /// For a rectangle on a screen canvas. Nothing while it is scaled to no size.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    /// Follows the parent's rectangle. The setters and the canvas call this; by hand it only saves a frame's wait
    /// after a change of parent.
    void Arrange();

private:
    friend class Canvas;

    void OnEnable() override { Arrange(); }
    /// True when the size has changed.
    bool FitInto(const Rect& parent);
    void ArrangeChildren();

    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, sizeDelta{100, 100};
    Vec2 anchorPoint, size{100, 100};
};

}  // namespace tk
