#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>
#include <optional>

#include "platform/physics/PhysicsEngine.h"

namespace tk::backends {

/// One form as Bullet holds it, with the exact ray and overlap tests on it.
class Geometry {
public:
    struct RayHit {
        float distance = 0;
        btVector3 normal;
        int triangle = -1;
    };

    /// With `convex`, triangles stand for their hull: Bullet cannot move a concave mesh.
    Geometry(const engine::Form& form, bool convex);

    btCollisionShape& Shape() const { return *shape; }
    /// Half the width where it is thinnest.
    float Thickness() const;

    /// The ray is in the form's own frame and `direction` has length 1.
    std::optional<RayHit> Cast(const btVector3& origin, const btVector3& direction, float reach) const;
    bool Overlaps(const btTransform& at, const Geometry& other, const btTransform& otherAt) const;

private:
    void BuildMesh(const engine::Triangles& triangles);
    std::optional<RayHit> CastOnFaces(const btVector3& origin, const btVector3& direction, float reach) const;

    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btTriangleInfoMap> seams;
    std::unique_ptr<btCollisionShape> shape;
};

}  // namespace tk::backends
