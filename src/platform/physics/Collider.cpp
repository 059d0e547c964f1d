/*
 * Keeps the engine's shapes in step with their colliders' transforms, scales and bodies. A change
 * only queues the collider with Physics, which calls Sync before a step or a cast. Sync then moves
 * the existing shape or builds a new one from the form that the subclass computes. Poses are held
 * relative to the carrying body, so its own movement leaves them unchanged.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Physics.h"

namespace tk {
namespace {

constexpr float kThinnest = 1e-4f;

// Mirrored scales count by their size and flat ones get a minimum: -2 becomes 2, and 0 becomes
// 0.0001.
Vec3 Extent(Vec3 v) { return Max(Max(v, -v), kOne * kThinnest); }

}  // namespace

void Collider::Reshape() {
    // Dropping the shape is what forces a rebuild. With the same body and scale, Sync would
    // otherwise keep the old shape, along with its old form and traits.
    Release();
    OnTransformChanged();
}

RigidBody* Collider::Body() const { return Physics::Current().BodyAbove(object()); }

void Collider::OnEnable() {
    physics = &Physics::Current();
    WatchTransform();
    OnTransformChanged();
}

void Collider::OnDisable() { Release(); }

void Collider::OnDestroy() {
    // Null if the collider was never enabled, in which case it has no contacts to end.
    if (physics) physics->contacts.EndAllOf(*this);
}

void Collider::OnTransformChanged() {
    // The flag keeps a collider from being queued twice. It is set only while running, since
    // nothing would be queued to clear it otherwise.
    if (IsRunning() && !std::exchange(awaitsSync, true)) physics->changed.emplace_back(this);
}

void Collider::Release() {
    shape.reset();
    if (body) std::erase(std::exchange(body, nullptr)->colliders, this);
}

void Collider::Sync() {
    // Cleared before the early return; a collider switched off while queued could otherwise never
    // be queued again.
    awaitsSync = false;
    if (!IsRunning()) return;
    RigidBody* carrier = physics->BodyAbove(object());
    const Pose pose = PoseIn(carrier);
    const Vec3 scale = transform().WorldScale();
    // Without a shape there is no earlier place to compare with, so the first placing is not a
    // move. Once set, hasMoved stays set through later rebuilds.
    const bool moved = shape && (pose.position != shapePose.position || pose.rotation != shapePose.rotation);
    hasMoved = hasMoved || moved;
    shapePose = pose;
    // The tolerance is relative to the scale, so that rounding in the world scale does not cause a
    // rebuild.
    if (shape && carrier == body && Distance(scale, shapeScale) <= 1e-4f * Length(scale)) {
        if (moved) shape->Place(pose);
        return;
    }

    Release();
    shapeScale = scale;
    body = carrier;
    if (body) body->colliders.push_back(this);
    const auto form = FormAt(scale);
    if (!form || (body && !body->detectCollisions)) return;
    const Layer layer = object().GetLayer();
    const engine::ShapeTraits traits{this,     isTrigger, hasMoved, MaskOf(layer), ~physics->ignored[layer],
                                     friction, bounciness};
    shape = physics->world.AddShape(*form, traits, body ? body->simulated.get() : nullptr, pose);
}

Pose Collider::PoseIn(const RigidBody* carrier) const {
    // Reading the world pose is also what makes the transform report its next change.
    const Pose inWorld{transform().ToWorld(center), transform().Rotation()};
    if (!carrier) return inWorld;

    // Built from local values, so that it stays exactly the same while only the body moves.
    Pose pose{center, {}};
    // Each turn carries the pose into the frame of the link's parent: an x of 1 under a link
    // scaled by 2 and placed at 3 becomes 5. The carrier must be on this chain, as BodyAbove
    // ensures.
    for (const Transform* link = &transform(); link != &carrier->transform(); link = link->Parent()) {
        pose = Pose{link->LocalPosition(), link->LocalRotation()} *
               Pose{Scale(link->LocalScale(), pose.position), pose.rotation};
    }
    // Only the carrier's scale is applied here; its position and rotation belong to the body's own
    // pose.
    return {Scale(carrier->transform().WorldScale(), pose.position), pose.rotation};
}

std::optional<engine::Form> BoxCollider::FormAt(Vec3 scale) const {
    return engine::Box{Extent(Scale(size, scale) / 2)};
}

std::optional<engine::Form> SphereCollider::FormAt(Vec3 scale) const {
    const Vec3 radii = Extent(scale * radius);
    return engine::Sphere{std::max({radii.x, radii.y, radii.z})};
}

std::optional<engine::Form> CapsuleCollider::FormAt(Vec3 scale) const {
    const Vec3 half = Extent(Scale({radius, height / 2, radius}, scale));
    // The wider of the two sideways axes sets the radius. Radius 0.5 and height 2 at scale 1 give
    // a half shaft of 0.5; at an x scale of 2 the radius is 1 and no shaft is left.
    const float width = std::max(half.x, half.z);
    return engine::Capsule{width, std::max(half.y - width, 0.0f)};
}

std::optional<engine::Form> MeshCollider::FormAt(Vec3 scale) const {
    if (!mesh || mesh->indices.size() < 3) return std::nullopt;
    engine::Triangles triangles;
    for (const std::uint32_t index : mesh->indices) {
        triangles.corners.push_back(Scale(mesh->vertices.at(index).position, scale));
    }
    return triangles;
}

Vec2 MeshCollider::TextureCoordinate(int triangle, Vec3 worldPoint) const {
    if (triangle < 0) return {};
    const auto corner = [&](int i) { return mesh->vertices.at(mesh->indices.at(3 * triangle + i)); };
    const Vertex a = corner(0), b = corner(1), c = corner(2);
    const Vec3 point = transform().ToLocal(worldPoint) - center - a.position;
    const Vec3 toB = b.position - a.position, toC = c.position - a.position;
    const Vec3 area = Cross(toB, toC);
    // Each share is the area of a smaller triangle measured against the whole. Midway between b
    // and c both are 0.5, and at a both are 0.
    const float shareOfB = Dot(Cross(point, toC), area) / LengthSquared(area);
    const float shareOfC = Dot(Cross(toB, point), area) / LengthSquared(area);
    return a.uv + (b.uv - a.uv) * shareOfB + (c.uv - a.uv) * shareOfC;
}

}  // namespace tk
