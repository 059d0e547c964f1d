/*
 * Keeps shapes in a Bullet bounding-volume tree and finds from it which of them overlap and what a
 * ray hits first. An added or moved shape waits in a list until overlaps are next asked for; then
 * its old pairs are dropped and it is tested anew, while pairs of resting shapes are kept. Shapes
 * are held by pointer and must stay at their address until removed. Both kinds of query share one
 * search stack, so they must not run at the same time.
 */
#include "backends/bullet/ShapeIndex.h"

#include <algorithm>

#include "backends/bullet/Conversions.h"

namespace tk::backends {
namespace {

/// Room around a moving shape's bounds, so that bobbing on the spot does not rebuild its branch of the tree.
constexpr float kLeafSlack = 0.1f;

btDbvtVolume BoundsOf(const IndexedShape& shape) {
    btVector3 low, high;
    shape.geometry.Shape().getAabb(shape.at, low, high);
    return btDbvtVolume::FromMM(low, high);
}

// A shape with a body can visit anything; one without a body must have moved at least once, and
// then visits triggers only.
bool Visits(const IndexedShape& visitor, const IndexedShape& place) {
    return visitor.body != nullptr || (visitor.traits.hasMoved && place.traits.isTrigger);
}

/// Scenery never sets off the triggers that stand in it.
bool CanMeet(const IndexedShape& a, const IndexedShape& b) {
    return (a.traits.isTrigger || b.traits.isTrigger) && (a.traits.meetsLayers & b.traits.layerBit) != 0 &&
           (a.body == nullptr || a.body != b.body) && (Visits(a, b) || Visits(b, a));
}

template <class Visit>
struct LeafVisitor : btDbvt::ICollide {
    explicit LeafVisitor(Visit function) : visit(function) {}
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override { visit(*static_cast<IndexedShape*>(leaf->data)); }
    Visit visit;
};

}  // namespace

void ShapeIndex::Add(IndexedShape& shape) {
    shape.leaf = tree.insert(BoundsOf(shape), &shape);
    AwaitCheck(shape);
}

void ShapeIndex::Move(IndexedShape& shape, const btTransform& to) {
    // An unchanged pose must not mark the shape as moved or cost a new check.
    if (shape.at == to) return;
    shape.at = to;
    shape.traits.hasMoved = true;
    btDbvtVolume bounds = BoundsOf(shape);
    // The tree leaves the leaf alone while its stored bounds still contain the new ones. Otherwise
    // it widens `bounds` in place by the slack and inserts the leaf again.
    tree.update(shape.leaf, bounds, kLeafSlack);
    AwaitCheck(shape);
}

void ShapeIndex::Remove(IndexedShape& shape) {
    tree.remove(shape.leaf);
    // Both lists hold bare pointers, which would dangle once the shape is gone.
    if (shape.awaitsCheck) std::erase(unchecked, &shape);
    std::erase_if(overlaps, [&](const Pair& pair) { return pair.first == &shape || pair.second == &shape; });
}

void ShapeIndex::AwaitCheck(IndexedShape& shape) {
    if (!std::exchange(shape.awaitsCheck, true)) unchecked.push_back(&shape);
}

const std::vector<ShapeIndex::Pair>& ShapeIndex::Overlaps() {
    if (unchecked.empty()) return overlaps;
    std::erase_if(overlaps, [](const Pair& pair) { return pair.first->awaitsCheck || pair.second->awaitsCheck; });
    for (IndexedShape* shape : unchecked) {
        FindOverlapsOf(*shape);
        // Cleared only after the search, since the flag also keeps the shape from pairing with
        // itself. If A and B both moved, A skips B, then B finds A, and the pair is listed once.
        shape->awaitsCheck = false;
    }
    unchecked.clear();
    return overlaps;
}

void ShapeIndex::FindOverlapsOf(IndexedShape& shape) {
    // A neighbour that still awaits its own check will find this pair then.
    LeafVisitor neighbours([&](IndexedShape& other) {
        if (other.awaitsCheck || !CanMeet(shape, other)) return;
        if (shape.geometry.Overlaps(shape.at, other.geometry, other.at)) overlaps.emplace_back(&shape, &other);
    });
    tree.collideTVNoStackAlloc(tree.m_root, BoundsOf(shape), searchStack, neighbours);
}

std::optional<engine::Hit> ShapeIndex::Cast(const Ray& ray, float distance, const engine::RayFilter& filter,
                                            const IndexedShape* only) {
    const btVector3 origin = ToBullet(ray.origin);
    const btVector3 direction = ToBullet(ray.direction);
    std::optional<engine::Hit> nearest;
    LeafVisitor candidates([&](const IndexedShape& shape) {
        if ((shape.traits.layerBit & filter.layers) == 0 || (shape.traits.isTrigger && !filter.hitsTriggers)) return;
        if (shape.body != nullptr && shape.body == filter.ignored) return;
        const btMatrix3x3& turn = shape.at.getBasis();
        // Multiplying the vector from the left applies the inverse rotation, giving the direction
        // in the shape's frame. The nearest distance so far serves as the reach, so farther hits
        // drop out.
        const auto hit =
            shape.geometry.Cast(shape.at.invXform(origin), direction * turn, nearest ? nearest->distance : distance);
        if (hit) nearest = {shape.traits.owner, hit->distance, FromBullet(turn * hit->normal), hit->triangle};
    });
    if (only != nullptr) {
        candidates.visit(*only);
        return nearest;
    }

    btVector3 inverse;
    unsigned signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        inverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
        signs[axis] = inverse[axis] < 0;
    }
    const btVector3 slack(0.001f, 0.001f, 0.001f);
    // The slack widens each node's bounds, giving flat ones some depth. Leaves come in no order of
    // distance; `candidates` keeps the nearest.
    tree.rayTestInternal(tree.m_root, origin, origin + direction * distance, inverse, signs, distance, -slack, slack,
                         searchStack, candidates);
    return nearest;
}

}  // namespace tk::backends
