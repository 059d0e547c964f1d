#pragma once

#include <memory>

#include "platform/physics/PhysicsEngine.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace tk {

class Physics;
class RigidBody;

/// A solid shape or a trigger, which follows its transform and scale. It belongs to the nearest running RigidBody on
/// or above its object; its contacts then go to that body's object as well.
///
/// A trigger meets every collider that has a body, and every collider that has been moved by its transform. Scenery
/// sets off nothing. A move by transform is a jump: it passes nothing on its way.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;
    float friction = 0.6f;  ///< Of two colliders, the more slippery one decides.
    float bounciness = 0;   ///< Of two colliders, the bouncier one decides.

    /// Call after changing a field of a collider that is already in use.
    void Reshape();
    bool HasTag(std::string_view tag) const { return object().tag == tag; }
    /// Null for a collider without a body.
    RigidBody* Body() const;
    /// The texture coordinate at a point of one of its triangles; zero for a shape that has none.
    virtual Vec2 TextureCoordinate(int /*triangle*/, Vec3 /*worldPoint*/) const { return {}; }

protected:
    /// Nothing for a shape that cannot be touched.
    virtual std::optional<engine::Form> FormAt(Vec3 scale) const = 0;

private:
    friend class Physics;
    friend class RigidBody;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    void OnTransformChanged() final;
    void OnLayerChanged() final { Reshape(); }

    void Sync();
    void Release();
    Pose PoseIn(const RigidBody* carrier) const;

    Physics* physics = nullptr;
    std::unique_ptr<engine::Shape> shape;
    RigidBody* body = nullptr;
    Pose shapePose;
    Vec3 shapeScale;
    bool awaitsSync = false, hasMoved = false;
};

class BoxCollider : public Collider {
public:
    Vec3 size = kOne;

private:
    std::optional<engine::Form> FormAt(Vec3 scale) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

private:
    std::optional<engine::Form> FormAt(Vec3 scale) const override;
};

/// Stands along its object's y axis.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;  ///< Caps included.

private:
    std::optional<engine::Form> FormAt(Vec3 scale) const override;
};

/// Both sides of every triangle; on a body, the mesh's convex hull. Triangles that share corners and face the same
/// way join without a bump, so a road should be one mesh.
class MeshCollider : public Collider {
public:
    MeshPtr mesh;

    Vec2 TextureCoordinate(int triangle, Vec3 worldPoint) const override;

private:
    std::optional<engine::Form> FormAt(Vec3 scale) const override;
};

/// What a component learns of a solid contact. On exit, `point` and `normal` are those of the last touch.
struct Collision {
    Collider& other;
    Vec3 point;
    Vec3 normal;  ///< Points away from `other`.
};

}  // namespace tk
