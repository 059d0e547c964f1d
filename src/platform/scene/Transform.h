#pragma once

#include <cstdint>

#include "platform/math/Mat4.h"
#include "platform/scene/Ref.h"

namespace tk {

class SceneObject;

/// Where a scene object is. Names without "Local" are in the world. Writes that are not finite are ignored.
class Transform : public Tracked {
public:
    SceneObject& object() const { return owner; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return position; }
    Quat LocalRotation() const { return rotation; }
    Vec3 LocalEuler() const { return rotation.ToEuler(); }
    Vec3 LocalScale() const { return scale; }
    void SetLocalPosition(Vec3 value);
    void SetLocalRotation(Quat value);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    void SetLocalScale(Vec3 value);

    Vec3 Position() const { return Matrix().columns[3].Xyz(); }
    Quat Rotation() const { return Resolved().worldRotation; }
    Vec3 Euler() const { return Rotation().ToEuler(); }
    /// The product of the scales from the root down; exact unless a turned child sits in an unevenly scaled parent.
    Vec3 WorldScale() const;
    Pose GetPose() const { return {Position(), Rotation()}; }
    void SetPosition(Vec3 value);
    void SetRotation(Quat value);
    void SetEuler(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    void SetPose(const Pose& pose);

    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }

    /// Turns about the object's own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(rotation * Quat::Euler(degrees)); }
    void LookAt(Vec3 point, Vec3 up = kUp) { SetRotation(Quat::LookRotation(point - Position(), up)); }

    const Mat4& Matrix() const { return Resolved().world; }
    Vec3 ToWorld(Vec3 localPoint) const { return Matrix().Point(localPoint); }
    Vec3 ToLocal(Vec3 worldPoint) const { return Inverse(Matrix()).Point(worldPoint); }

private:
    friend class SceneObject;
    friend class Component;
    explicit Transform(SceneObject& object) : owner(object) {}

    const Transform& Resolved() const {
        if (stale) Resolve();
        return *this;
    }
    void Resolve() const;
    void Invalidate();

    SceneObject& owner;
    Vec3 position, scale = kOne;
    Quat rotation;
    bool watched = false;
    mutable bool stale = true;  ///< whatever is below a stale transform is stale too
    mutable Quat worldRotation;
    mutable Mat4 world;
};

}  // namespace tk
