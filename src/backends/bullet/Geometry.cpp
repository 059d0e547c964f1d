/*
 * Builds one Bullet shape from a form and answers ray and overlap queries on it. A ray goes by the
 * shape's type to a formula for boxes, spheres and capsules, or to Bullet's ray test for hulls and
 * meshes. Overlap is a distance test between convex shapes, repeated for nearby triangles when one
 * side is a mesh. A ray that starts inside a box, sphere or capsule does not hit it.
 */
#include "backends/bullet/Geometry.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "backends/bullet/Conversions.h"

namespace tk::backends {
namespace {

using RayHit = Geometry::RayHit;

// A hull's margin lies outside its points, unlike a box's, so this is also how much the hull grows
// on each side.
constexpr float kFaceMargin = 0.001f;

// Bullet's own convex cast stops a centimetre short, which is too coarse for table-top scenes.

struct Slab {
    float enter = -BT_LARGE_FLOAT;
    float leave = BT_LARGE_FLOAT;
    int enterAxis = 0;
};

// Intersects the ray's stretches between the three pairs of planes. From x = -3 along +x, a box
// from -1 to 1 gives enter 2 and leave 4. `enter` is negative when the ray starts inside the box
// or beyond it.
std::optional<Slab> CrossBox(const btVector3& origin, const btVector3& direction, const btVector3& low,
                             const btVector3& high) {
    Slab slab;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these planes never crosses them, and dividing would give infinity or
        // NaN. It either runs between them all the way or misses the box.
        if (std::abs(direction[axis]) < 1e-9f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
            continue;
        }
        const float toLow = (low[axis] - origin[axis]) / direction[axis];
        const float toHigh = (high[axis] - origin[axis]) / direction[axis];
        if (std::min(toLow, toHigh) > slab.enter) {
            slab.enter = std::min(toLow, toHigh);
            slab.enterAxis = axis;
        }
        slab.leave = std::min(slab.leave, std::max(toLow, toHigh));
    }
    return slab.enter <= slab.leave ? std::optional(slab) : std::nullopt;
}

std::optional<RayHit> CastOnBox(const btVector3& origin, const btVector3& direction, const btVector3& half) {
    const auto slab = CrossBox(origin, direction, -half, half);
    if (!slab || slab->enter < 0) return std::nullopt;
    btVector3 normal(0, 0, 0);
    // The normal faces against the ray: moving along +x, it enters through the low face, whose
    // normal is -x.
    normal[slab->enterAxis] = direction[slab->enterAxis] > 0 ? -1 : 1;
    return RayHit{slab->enter, normal};
}

/// `direction` may have any length; the distance counts in multiples of it.
std::optional<RayHit> CastOnSphere(const btVector3& origin, const btVector3& direction, float radius) {
    const float scale = direction.length2();
    if (scale < 1e-12f) return std::nullopt;
    // The multiple of `direction` at which the ray passes closest to the centre. From (-4, 0, 0)
    // along (2, 0, 0) with radius 1, this is 2, and half the chord is 0.5, so the hit is at 1.5,
    // where x = -1.
    const float nearest = -origin.dot(direction) / scale;
    const float depth = radius * radius - (origin + direction * nearest).length2();
    if (depth < 0) return std::nullopt;
    const float distance = nearest - std::sqrt(depth / scale);
    if (distance < 0) return std::nullopt;
    return RayHit{distance, (origin + direction * distance) / radius};
}

// The capsule stands along y, with its shaft from -half to half. Seen from above, the shaft is a
// circle, so the first cast drops y. Its distance still holds for the full ray because it counts
// in multiples of the direction.
std::optional<RayHit> CastOnCapsule(const btVector3& origin, const btVector3& direction, float radius, float half) {
    const auto axisPointNear = [&](float y) { return btVector3(0, std::clamp(y, -half, half), 0); };
    if (origin.distance(axisPointNear(origin.y())) < radius) return std::nullopt;

    const btVector3 flatten(1, 0, 1);
    const auto side = CastOnSphere(origin * flatten, direction * flatten, radius);
    // The height where the ray meets the endless cylinder decides between shaft and cap. Without
    // such a point, as for a vertical ray, the origin's height picks the cap: straight down from y
    // = 5 with half 1 and radius 0.5, the upper cap is hit at 3.5.
    const float height = origin.y() + (side ? side->distance * direction.y() : 0);
    if (side && std::abs(height) <= half) return side;
    return CastOnSphere(origin - btVector3(0, std::copysign(half, height), 0), direction, radius);
}

bool ConvexOverlap(const btConvexShape& a, const btTransform& aAt, const btConvexShape& b, const btTransform& bAt) {
    btGjkEpaSolver2::sResults cores{};
    // The solver measures the shapes without their margins. It returns false both when these cores
    // intersect and when it fails, and only the status tells the two apart.
    if (!btGjkEpaSolver2::Distance(&a, aAt, &b, bAt, aAt.getOrigin() - bAt.getOrigin(), cores)) {
        return cores.status == btGjkEpaSolver2::sResults::Penetrating;
    }
    // Touching counts as overlap. For spheres the core is the centre and the margin the radius:
    // radii of 0.5 with centres 0.9 apart overlap, since 0.9 <= 1.
    return cores.distance <= a.getMargin() + b.getMargin();
}

bool MeshOverlap(const btConcaveShape& mesh, const btConvexShape& convex, const btTransform& convexInMesh) {
    struct Search : btTriangleCallback {
        Search(const btConvexShape& shape, const btTransform& shapeAt) : convex(shape), at(shapeAt) {}
        void processTriangle(btVector3* corners, int, int) override {
            btTriangleShape triangle(corners[0], corners[1], corners[2]);
            // With Bullet's default margin the flat triangle would count as thick and report
            // shapes that are merely near it.
            triangle.setMargin(0);
            // The callback cannot end the walk, so once something is found the remaining triangles
            // skip the costly test.
            found = found || ConvexOverlap(triangle, btTransform::getIdentity(), convex, at);
        }
        const btConvexShape& convex;
        const btTransform& at;
        bool found = false;
    } search(convex, convexInMesh);

    btVector3 low, high;
    convex.getAabb(convexInMesh, low, high);
    mesh.processAllTriangles(&search, low, high);
    return search.found;
}

}  // namespace

Geometry::Geometry(const engine::Form& form, bool convex) {
    if (const auto* box = std::get_if<engine::Box>(&form)) {
        shape = std::make_unique<btBoxShape>(ToBullet(box->halfSize));
        // Bullet counts a box's margin as part of its half size, so lowering it sharpens the
        // corners and leaves the size alone.
        shape->setMargin(std::min(shape->getMargin(), 0.005f));
    } else if (const auto* sphere = std::get_if<engine::Sphere>(&form)) {
        shape = std::make_unique<btSphereShape>(sphere->radius);
    } else if (const auto* capsule = std::get_if<engine::Capsule>(&form)) {
        // Bullet takes the full length of the shaft, without the caps.
        shape = std::make_unique<btCapsuleShape>(capsule->radius, 2 * capsule->halfShaft);
    } else if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vec3 corner : std::get<engine::Triangles>(form).corners) hull->addPoint(ToBullet(corner), false);
        hull->setMargin(kFaceMargin);
        // The points were added without updating the bounds. They are computed once here, after
        // the margin, which they include.
        hull->recalcLocalAabb();
        shape = std::move(hull);
    } else {
        BuildMesh(std::get<engine::Triangles>(form));
    }
}

void Geometry::BuildMesh(const engine::Triangles& triangles) {
    const auto& corners = triangles.corners;
    mesh = std::make_unique<btTriangleMesh>();
    // One or two corners left over at the end are ignored: seven corners make two triangles.
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        mesh->addTriangle(ToBullet(corners[i]), ToBullet(corners[i + 1]), ToBullet(corners[i + 2]));
    }
    // The shape refers to `mesh` and later to `seams` without owning them. Both members are
    // declared before `shape`, so they are destroyed after it.
    auto faces = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    seams = std::make_unique<btTriangleInfoMap>();
    // A seam is smoothed for every contact near it, however large the triangles are.
    seams->m_edgeDistanceThreshold = 1;
    btGenerateInternalEdgeInfo(faces.get(), seams.get());
    shape = std::move(faces);
}

// Measured on the bounds in the shape's own frame: a box with half sizes 1, 0.2 and 3 gives 0.2.
float Geometry::Thickness() const {
    btVector3 low, high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 size = high - low;
    return size[size.minAxis()] / 2;
}

std::optional<RayHit> Geometry::Cast(const btVector3& origin, const btVector3& direction, float reach) const {
    std::optional<RayHit> hit;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = CastOnBox(origin, direction, static_cast<const btBoxShape&>(*shape).getHalfExtentsWithMargin());
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = CastOnSphere(origin, direction, static_cast<const btSphereShape&>(*shape).getRadius());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(*shape);
            hit = CastOnCapsule(origin, direction, capsule.getRadius(), capsule.getHalfHeight());
            break;
        }
        default: hit = CastOnFaces(origin, direction, reach);
    }
    // The formulas know nothing of `reach`, so it is applied here; a hit exactly at `reach`
    // counts.
    return hit && hit->distance <= reach ? hit : std::nullopt;
}

std::optional<RayHit> Geometry::CastOnFaces(const btVector3& origin, const btVector3& direction, float reach) const {
    // Only the stretch inside the bounds is cast, so that a very long ray loses no precision.
    btVector3 low, high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 slack(0.01f, 0.01f, 0.01f);
    // The slack starts the stretch a little in front of a face that lies on the bounds.
    const auto slab = CrossBox(origin, direction, low - slack, high + slack);
    if (!slab) return std::nullopt;
    const float start = std::max(slab->enter, 0.0f);
    const float end = std::min(slab->leave, reach);
    if (start >= end) return std::nullopt;

    struct Nearest : btCollisionWorld::RayResultCallback {
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override {
            // A hull has no triangle to name and reports -1. The distance is filled in after the
            // test.
            hit = {0, result.m_hitNormalLocal, result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1};
            // Returning the fraction shortens the rest of the search, so later results replace
            // this one only when they are nearer.
            return m_closestHitFraction = result.m_hitFraction;
        }
        std::optional<RayHit> hit;
    } nearest;
    const auto at = [&](float distance) {
        return btTransform(btQuaternion::getIdentity(), origin + direction * distance);
    };
    btCollisionWorld::rayTestSingle(at(start), at(end), nullptr, shape.get(), btTransform::getIdentity(), nearest);
    // The fraction is relative to the stretch: cast from 98 to 100, a fraction of 0.25 means
    // distance 98.5.
    if (nearest.hit) nearest.hit->distance = start + (end - start) * nearest.m_closestHitFraction;
    return nearest.hit;
}

bool Geometry::Overlaps(const btTransform& at, const Geometry& other, const btTransform& otherAt) const {
    // Swaps the two so that a mesh is on this side. Two meshes never overlap.
    if (!other.shape->isConvex()) return shape->isConvex() && other.Overlaps(otherAt, *this, at);
    const auto& convex = static_cast<const btConvexShape&>(*other.shape);
    if (shape->isConvex()) return ConvexOverlap(static_cast<const btConvexShape&>(*shape), at, convex, otherAt);
    return MeshOverlap(static_cast<const btConcaveShape&>(*shape), convex, at.inverseTimes(otherAt));
}

}  // namespace tk::backends
