/*
 * Computes a rectangle's size and anchor point from its parent's rectangle and passes changes down
 * the tree. The setters store their value and call Arrange, which runs FitInto and goes on to the
 * children only if the size changed. Position lives in the transform, so moving a rectangle needs
 * no new layout below it.
 */
#include "platform/ui/RectTransform.h"

namespace tk {

RectTransform& RectTransform::Of(SceneObject& object) {
    RectTransform* existing = object.Get<RectTransform>();
    return existing ? *existing : object.Add<RectTransform>();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    Arrange();
}

void RectTransform::SetPivot(Vec2 share) {
    pivot = share;
    Arrange();
    // A new pivot shifts LocalRect even when the size stays the same, a case in which Arrange
    // would not reach the children.
    ArrangeChildren();
}

Vec2 RectTransform::AnchoredPosition() const {
    const Vec3 position = transform().LocalPosition();
    return Vec2{position.x, position.y} - anchorPoint;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    transform().SetLocalPosition(
        {anchorPoint.x + position.x, anchorPoint.y + position.y, transform().LocalPosition().z});
}

void RectTransform::SetSizeDelta(Vec2 newSize) {
    if (!IsFinite(newSize)) return;
    sizeDelta = newSize;
    Arrange();
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const Vec2 min = LocalRect().Min(), max = LocalRect().Max();
    const auto world = [this](float x, float y) { return transform().ToWorld({x, y, 0}); };
    return {world(min.x, min.y), world(min.x, max.y), world(max.x, max.y), world(max.x, min.y)};
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    const auto& [right, up, forward, origin] = transform().Matrix().columns;
    const float area = right.x * up.y - right.y * up.x;
    if (std::abs(area) < 1e-9f) return std::nullopt;
    const Vec2 offset = screenPoint - Vec2{origin.x, origin.y};
    // Inverts the two axes by Cramer's rule. With axes (2, 0) and (0, 2) and the origin at (100,
    // 50), the point (110, 50) gives (20, 0) / 4 = (5, 0).
    return Vec2{offset.x * up.y - offset.y * up.x, right.x * offset.y - right.y * offset.x} / area;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    const auto local = ScreenToLocal(screenPoint);
    return local && LocalRect().Contains(*local);
}

void RectTransform::Arrange() {
    const RectTransform* parent = object().Parent() ? object().Parent()->Get<RectTransform>() : nullptr;
    if (FitInto(parent ? parent->LocalRect() : Rect{})) ArrangeChildren();
}

bool RectTransform::FitInto(const Rect& parent) {
    const Vec2 span = Scale(anchorMax - anchorMin, parent.Size());
    // For a parent from -100 to 100, anchors 0 and 1, pivot 0.5 and a sizeDelta of -20, the span
    // is 200, the anchor 0 and the size 180.
    const Vec2 anchor = parent.Min() + Scale(anchorMin, parent.Size()) + Scale(pivot, span);
    if (anchor != anchorPoint) {
        // Must be read before anchorPoint changes, so that the offset from the anchors survives
        // the move.
        const Vec2 position = AnchoredPosition();
        anchorPoint = anchor;
        SetAnchoredPosition(position);
    }
    return std::exchange(size, span + sizeDelta) != span + sizeDelta;
}

void RectTransform::ArrangeChildren() {
    for (SceneObject* child : object().Children()) {
        if (auto* rect = child->Get<RectTransform>()) rect->Arrange();
    }
}

}  // namespace tk
