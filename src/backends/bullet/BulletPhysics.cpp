/*
 * Implements the engine's physics world on Bullet. Each step is cut into as many equal slices as
 * the fastest body needs, and every slice moves the bodies, collects solid contacts and then
 * collects the overlaps of the shape index. Bodies and shapes register themselves in the shared
 * Space, while the world keeps the list of touching pairs for the current step. They refer back to
 * that Space, so they must be destroyed before the world.
 */
#include "backends/bullet/BulletPhysics.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "backends/bullet/Bodies.h"
#include "backends/bullet/Conversions.h"

namespace tk::backends {
namespace {

// Limits the cost of a step. Beyond it Bullet's own continuous collision test, set up in
// BulletBody::Rebuild, has to catch fast bodies.
constexpr float kMostSlices = 48;
// Slower impacts do not bounce, so bodies can come to rest.
constexpr float kSlowestBounce = 0.5f;  // m/s

bool IsTriangle(const btCollisionObjectWrapper* side) {
    return side->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
}

/// Gives a new contact the materials of its two shapes, and keeps the seams of a mesh from acting as kerbs.
bool TuneContact(btManifoldPoint& point, const btCollisionObjectWrapper* first, int firstPart, int firstIndex,
                 const btCollisionObjectWrapper* second, int secondPart, int secondIndex) {
    // The triangle's side is passed first, with its own part and index, so the two calls mirror
    // each other.
    if (IsTriangle(first)) btAdjustInternalEdgeContacts(point, first, second, firstPart, firstIndex);
    if (IsTriangle(second)) btAdjustInternalEdgeContacts(point, second, first, secondPart, secondIndex);
    const auto& a = BulletShape::Behind(*first->getCollisionObject(), firstIndex).indexed.traits;
    const auto& b = BulletShape::Behind(*second->getCollisionObject(), secondIndex).indexed.traits;
    // The more slippery and the bouncier surface win: frictions 0.2 and 0.9 give 0.2, and
    // bounciness 0 and 0.6 gives 0.6.
    point.m_combinedFriction = std::min(a.friction, b.friction);
    point.m_combinedRestitution = std::max(a.bounciness, b.bounciness);
    return true;
}

/// Pairs that can never push each other are not even listed.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // Kinematic bodies have mass 0 and count as fixed too, so two of them, or one and an
        // obstacle, yield no solid contact.
        const auto isFixed = [](const btBroadphaseProxy* proxy) {
            return static_cast<const btCollisionObject*>(proxy->m_clientObject)->isStaticObject();
        };
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 && !(isFixed(a) && isFixed(b));
    }
};

// Opens up Bullet's protected single step. The public stepSimulation would divide time by its own
// fixed steps, whereas here the slices are chosen by the world.
struct SlicedDynamics : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void Advance(float seconds) { internalSingleStepSimulation(seconds); }
};

// Bullet reserves these pools up front, so small ones keep a world cheap to create. A world that
// needs more than 128 entries still works, as Bullet then allocates the extra ones singly.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 128;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return pools;
}

// Owns Bullet's parts and runs the slices. The list that Step returns is a view of a member and
// holds only until the next Step.
class BulletWorld final : public engine::World {
public:
    BulletWorld() {
        // This callback is global to Bullet and shared by all worlds, which works because
        // TuneContact keeps no state and finds the shapes through the contact itself.
        gContactAddedCallback = TuneContact;
        // The general convex test is slower, and millimetres off on large thin boxes.
        boxOnSphere.m_swapped = true;
        // The two orders are registered separately, since Bullet looks an algorithm up by first
        // and second shape type.
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereOnBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxOnSphere);
        // Acceleration comes only from BulletBody::Accelerate.
        dynamics.setGravity({0, 0, 0});
        // Bullet then skips the boxes of inactive objects, so code that moves one must update its
        // box itself.
        dynamics.setForceUpdateAllAabbs(false);
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
        btContactSolverInfo& tuning = dynamics.getSolverInfo();
        tuning.m_restitutionVelocityThreshold = kSlowestBounce;
        // Pushing a body back out of a surface must not give it speed.
        tuning.m_splitImpulsePenetrationThreshold = 0;
        // Corrects about half of the remaining depth in each slice, which spreads a deep overlap
        // over several slices.
        tuning.m_erp2 = 0.5f;
    }

    std::unique_ptr<engine::Body> AddBody(const engine::BodyTraits& traits, const Pose& pose) override {
        return std::make_unique<BulletBody>(space, traits, pose);
    }

    std::unique_ptr<engine::Shape> AddShape(const engine::Form& form, const engine::ShapeTraits& traits,
                                            engine::Body* body, const Pose& pose) override {
        // The cast holds only for a body made by AddBody of a world of this class. A null body
        // stays null and makes a fixed shape.
        return std::make_unique<BulletShape>(space, form, traits, static_cast<BulletBody*>(body), pose);
    }

    std::span<const engine::Contact> Step(float seconds) override {
        contacts.clear();
        const int slices = SliceCount(seconds);
        for (int i = 0; i < slices; ++i) Slice(seconds / static_cast<float>(slices));
        // Even if no body moves, shapes may have been placed or added since the last step, so
        // touching pairs are still reported.
        if (slices == 0) {
            NoteContacts();
            NoteOverlaps();
        }
        // Only after the last slice, because each slice applies the same acceleration anew.
        for (BulletBody* body : space.bodies) body->EndStep();
        return contacts;
    }

    std::optional<engine::Hit> Cast(const Ray& ray, float distance, const engine::RayFilter& rayFilter) override {
        const auto* only = static_cast<const BulletShape*>(rayFilter.only);
        return space.index.Cast(ray, distance, rayFilter, only ? &only->indexed : nullptr);
    }

private:
    int SliceCount(float seconds) const {
        float slices = 0;
        for (const BulletBody* body : space.bodies) {
            // A moving body asks for at least one slice, however slow it is; sleeping and
            // kinematic ones ask for none.
            if (body->IsMoving()) slices = std::max({slices, 1.0f, body->SlicesNeeded(seconds)});
        }
        // A need of 2.55 becomes 3 and one of 60 becomes 48. Limiting before the cast also keeps
        // huge values within an int.
        return static_cast<int>(std::ceil(std::min(slices, kMostSlices)));
    }

    void Slice(float seconds) {
        // The order matters: NoteContacts sets the touched flags that EndSlice reads, and EndSlice
        // moves the indexed shapes that NoteOverlaps compares.
        for (BulletBody* body : space.bodies) body->BeginSlice();
        dynamics.Advance(seconds);
        NoteContacts();
        for (BulletBody* body : space.bodies) body->EndSlice(seconds);
        NoteOverlaps();
    }

    void NoteContacts() {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            // Bullet keeps a manifold while two bounding boxes overlap, even if the shapes inside
            // do not touch.
            if (manifold.getNumContacts() == 0) continue;
            const btManifoldPoint* deepest = &manifold.getContactPoint(0);
            for (int k = 1; k < manifold.getNumContacts(); ++k) {
                const btManifoldPoint& point = manifold.getContactPoint(k);
                // Distance is negative inside a surface, so the smallest one is the deepest.
                if (point.getDistance() < deepest->getDistance()) deepest = &point;
            }
            for (const btCollisionObject* side : {manifold.getBody0(), manifold.getBody1()}) {
                // An obstacle's user pointer is a BulletShape, so only rigid bodies may be cast
                // and flagged.
                if (btRigidBody::upcast(side)) static_cast<BulletBody*>(side->getUserPointer())->touchedInSlice = true;
            }
            // The point is taken on the surface that stood still, where the other body may have sunk in a little.
            const bool onFirst = manifold.getBody0()->isStaticObject();
            // The normal points from the second owner towards the first.
            Note({BulletShape::Behind(*manifold.getBody0(), deepest->m_index0).indexed.traits.owner,
                  BulletShape::Behind(*manifold.getBody1(), deepest->m_index1).indexed.traits.owner,
                  FromBullet(onFirst ? deepest->getPositionWorldOnA() : deepest->getPositionWorldOnB()),
                  FromBullet(deepest->m_normalWorldOnB)});
        }
    }

    void NoteOverlaps() {
        // An overlap pushes nothing, so its point and normal stay zero.
        for (const auto& [a, b] : space.index.Overlaps()) Note({a->traits.owner, b->traits.owner, {}, {}});
    }

    // Lists a pair once per step, in whichever order its owners come. The first report wins, so
    // the point and normal of the earliest slice are kept, and a solid contact goes before an
    // overlap found in the same slice.
    void Note(const engine::Contact& contact) {
        const auto samePair = [&](const engine::Contact& known) {
            return (known.a == contact.a && known.b == contact.b) || (known.a == contact.b && known.b == contact.a);
        };
        if (std::ranges::none_of(contacts, samePair)) contacts.push_back(contact);
    }

    // The order of these members counts: the dynamics world holds pointers to the ones above it,
    // and so is built after them and destroyed before them.
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereOnBox, boxOnSphere;
    btCollisionDispatcher dispatcher{&configuration};
    PairFilter filter;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SlicedDynamics dynamics{&dispatcher, &broadphase, &solver, &configuration};
    Space space{dynamics, {}, {}};
    std::vector<engine::Contact> contacts;
};

}  // namespace

std::unique_ptr<engine::World> MakeBulletWorld() { return std::make_unique<BulletWorld>(); }

}  // namespace tk::backends
