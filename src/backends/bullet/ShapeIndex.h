#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <optional>
#include <utility>
#include <vector>

#include "backends/bullet/Geometry.h"

namespace tk::backends {

/// What the index knows of one shape.
struct IndexedShape {
    IndexedShape(const engine::Form& form, const engine::ShapeTraits& shapeTraits, const engine::Body* carrier)
        : geometry(form, carrier != nullptr), traits(shapeTraits), body(carrier) {}

    Geometry geometry;
    engine::ShapeTraits traits;
    const engine::Body* body;
    btTransform at = btTransform::getIdentity();

    btDbvtNode* leaf = nullptr;
    bool awaitsCheck = false;
};

/// Answers ray casts and keeps track of what is inside which trigger. Triggers stay out of the dynamics world, so
/// that only those which move cost anything.
class ShapeIndex {
public:
    using Pair = std::pair<IndexedShape*, IndexedShape*>;

    void Add(IndexedShape& shape);
    void Move(IndexedShape& shape, const btTransform& to);
    void Remove(IndexedShape& shape);

    /// The overlapping pairs, after checking the shapes that were added or moved since the last call.
    const std::vector<Pair>& Overlaps();
    std::optional<engine::Hit> Cast(const Ray& ray, float distance, const engine::RayFilter& filter,
                                    const IndexedShape* only);

private:
    void AwaitCheck(IndexedShape& shape);
    void FindOverlapsOf(IndexedShape& shape);

    btDbvt tree;
    btNodeStack searchStack;
    std::vector<IndexedShape*> unchecked;
    std::vector<Pair> overlaps;
};

}  // namespace tk::backends
