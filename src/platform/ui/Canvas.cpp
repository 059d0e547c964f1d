/*
 * Sizes a canvas and the rectangles below it, paints them as overlay triangles and finds the
 * object under a touch. Painting and touch search walk the same objects in opposite orders, and
 * both stop at inactive children and at nested canvases. A world canvas is painted the same way
 * into a temporary overlay, whose batches then become meshes.
 */
#include "platform/ui/Canvas.h"

#include "platform/render/Camera.h"
#include "platform/ui/Control.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Interface.h"
#include "platform/ui/Painter.h"

namespace tk {
namespace {

bool BelongsToParentCanvas(const SceneObject& child) { return child.IsActiveSelf() && !child.Get<Canvas>(); }

// The painter is taken by value, so a change of matrix or muting reaches the objects below but not
// the siblings.
void PaintTree(const SceneObject& object, Painter painter) {
    if (const auto* rect = object.Get<RectTransform>()) {
        painter.toOverlay = painter.toOverlay * Mat4::Scaling({rect->drawnScale.x, rect->drawnScale.y, 1});
        const auto* control = object.Get<Control>();
        painter.muted = painter.muted || (control && !control->interactable && control->mutedWhenUnusable);
        for (const auto& component : object.Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (graphic && graphic->IsEnabled()) graphic->Paint(painter, rect->LocalRect());
        }
    }
    // Taken after drawnScale is applied, so children are drawn scaled along with their parent.
    // Each child starts from this matrix again, or the siblings' poses would pile up.
    const Mat4 own = painter.toOverlay;
    for (const SceneObject* child : object.Children()) {
        if (!BelongsToParentCanvas(*child)) continue;
        const Transform& at = child->transform;
        painter.toOverlay = own * Mat4::Compose(at.LocalPosition(), at.LocalRotation(), at.LocalScale());
        PaintTree(*child, painter);
    }
}

bool TakesTouches(const std::unique_ptr<Component>& component) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    return component->IsEnabled() &&
           ((graphic && graphic->blocksTouches) || dynamic_cast<const PointerHandler*>(component.get()));
}

// Tries children from last to first, and before the object itself, so what is painted last is hit
// first. Children are searched even where the point lies outside their parent's rectangle.
SceneObject* TopmostAt(SceneObject& object, Vec2 point) {
    for (auto child = object.Children().rbegin(); child != object.Children().rend(); ++child) {
        if (!BelongsToParentCanvas(**child)) continue;
        if (SceneObject* hit = TopmostAt(**child, point)) return hit;
    }
    const auto* rect = object.Get<RectTransform>();
    const bool hit = rect && rect->ContainsScreenPoint(point) && std::ranges::any_of(object.Components(), TakesTouches);
    return hit ? &object : nullptr;
}

}  // namespace

void Canvas::Arrange() {
    RectTransform& rect = RectTransform::Of(object());
    if (space == Space::Screen) {
        const Vec2 screen = Device::Current().screen.Size();
        // The tighter direction decides: 2400 x 1080 pixels give min(1.875, 1.5) = 1.5, and so a
        // canvas of 1600 x 720 units. The lower bound keeps the divisions by scale defined when
        // the screen has no size.
        const float scale = std::max(std::min(screen.x / kReferenceSize.x, screen.y / kReferenceSize.y), 0.01f);
        const Transform* parent = transform().Parent();
        rect.SetSizeDelta(screen / scale);
        // Divides the parent's scale out again: for a scale of 1.5 under a parent scaled by 2, the
        // local scale is 0.75.
        transform().SetLocalScale(kOne * (parent ? scale / parent->WorldScale().x : scale));
        transform().SetPose({{screen.x / 2, screen.y / 2, 0}});
    } else if (facedCamera) {
        const Rect view = facedCamera->PixelRect();
        const float units = rect.Size().y;
        // The height that the camera sees at planeDistance: at distance 10 and 60 degrees, 2 * 10
        // * tan(30°) is about 11.55. Dividing by the canvas's height in units gives its scale.
        const float height = 2 * planeDistance * std::tan(facedCamera->VerticalFieldOfView() * kDegToRad / 2);
        rect.SetSizeDelta({units * view.width / std::max(view.height, 1.0f), units});
        transform().SetLocalScale(kOne * (height / units));
        transform().SetPose(facedCamera->transform().GetPose() * Pose{kForward * planeDistance});
    }
    ArrangeBelow(object(), rect.LocalRect());
}

// Works from the top down, because a child is fitted into a rectangle that must already have its
// final size. A child that is inactive or has no RectTransform ends the descent.
void Canvas::ArrangeBelow(SceneObject& parent, const Rect& parentRect) {
    for (SceneObject* child : parent.Children()) {
        RectTransform* rect = child->IsActiveSelf() ? child->Get<RectTransform>() : nullptr;
        if (!rect) continue;
        rect->FitInto(parentRect);
        ArrangeBelow(*child, rect->LocalRect());
    }
}

void Canvas::Paint(Overlay& overlay) const {
    const bool onScreen = space == Space::Screen;
    // A world canvas is painted in its own units, since AddDrawCalls hands over its matrix with
    // each mesh.
    PaintTree(object(), {overlay, onScreen ? transform().Matrix() : Mat4{}, onScreen ? transform().WorldScale().x : 0});
}

void Canvas::AddDrawCalls(std::vector<DrawCall>& calls) {
    Overlay flat;
    Paint(flat);
    // The draw calls point at materials inside sheets, so it gets its full size before the loop;
    // growing it later would leave earlier pointers dangling.
    sheets.resize(flat.Batches().size());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const Overlay::Batch& batch = flat.Batches()[i];
        auto& [mesh, material] = sheets[i];
        mesh->Clear();
        for (const OverlayVertex& corner : std::span(flat.Vertices()).subspan(batch.first, batch.count)) {
            mesh->indices.push_back(mesh->vertices.size());
            mesh->vertices.push_back({{corner.position.x, corner.position.y, 0}, -kForward, corner.uv, corner.color});
        }
        mesh->Apply();
        material.texture = batch.texture;
        material.blend = Blend::Alpha;
        material.lit = false;
        material.doubleSided = true;
        material.onTop = onTop;
        calls.push_back({.mesh = mesh, .material = &material, .toWorld = transform().Matrix(), .order = sortOrder});
    }
}

SceneObject* Canvas::ObjectAt(Vec2 screenPoint) const {
    return space == Space::Screen ? TopmostAt(object(), screenPoint) : nullptr;
}

// A canvas that wakes later gets the higher number.
void Canvas::Awake() { wakeOrder = ++Interface::Current().canvasesWoken; }

void Canvas::OnEnable() {
    Interface::Current().canvases.push_back(this);
    Arrange();
}

void Canvas::OnDisable() { std::erase(Interface::Current().canvases, this); }

}  // namespace tk
