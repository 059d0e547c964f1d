/*
 * Keeps an object's local pose and works out its world matrix only when that is read. A write
 * marks the transform and everything below it stale; the next read resolves it, along with
 * whatever stale parents it hangs from.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/Component.h"

namespace tk {

Transform* Transform::Parent() const { return owner.Parent() ? &owner.Parent()->transform : nullptr; }

void Transform::SetLocalPosition(Vec3 value) {
    if (!IsFinite(value) || value == position) return;
    position = value;
    Invalidate();
}

void Transform::SetLocalRotation(Quat value) {
    if (!IsFinite(value) || value == rotation) return;
    rotation = Normalized(value);
    Invalidate();
}

void Transform::SetLocalScale(Vec3 value) {
    if (!IsFinite(value) || value == scale) return;
    scale = value;
    Invalidate();
}

Vec3 Transform::WorldScale() const { return Parent() ? Scale(Parent()->WorldScale(), scale) : scale; }

void Transform::SetPosition(Vec3 value) { SetLocalPosition(Parent() ? Parent()->ToLocal(value) : value); }

void Transform::SetRotation(Quat value) { SetLocalRotation(Parent() ? Inverse(Parent()->Rotation()) * value : value); }

void Transform::SetPose(const Pose& pose) {
    SetPosition(pose.position);
    SetRotation(pose.rotation);
}

void Transform::Resolve() const {
    world = Mat4::Compose(position, rotation, scale);
    worldRotation = rotation;
    if (const Transform* parent = Parent()) {
        // Matrix() resolves the parent first, which is what makes the direct read of its
        // worldRotation on the next line current.
        world = parent->Matrix() * world;
        worldRotation = parent->worldRotation * rotation;
    }
    stale = false;
}

void Transform::Invalidate() {
    // Below a stale transform all is stale already, so the walk can stop here. Repeated writes
    // with no read between them therefore reach OnTransformChanged once.
    if (stale) return;
    stale = true;
    for (SceneObject* child : owner.Children()) child->transform.Invalidate();
    if (!watched) return;
    for (const auto& component : owner.Components()) component->OnTransformChanged();
}

}  // namespace tk
