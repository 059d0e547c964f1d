/*
 * Keeps Bullet's objects and the shape index in step with the engine's bodies and shapes. A shape
 * joins its body through Attach, which makes the body rebuild its Bullet counterpart; a solid
 * shape without a body becomes a static obstacle instead. Bullet places a rigid body by its center
 * of mass while the engine uses the body's own frame, and Frame converts between them. During a
 * step the world calls BeginSlice and EndSlice around each advance, then EndStep.
 */
#include "backends/bullet/Bodies.h"

#include <algorithm>

#include "backends/bullet/Conversions.h"

namespace tk::backends {
namespace {

/// The share of its own half-thickness that a body may travel unchecked: below 1, its middle never crosses a surface.
constexpr float kStrideShare = 0.8f;

btTransform Shift(const btVector3& by) { return btTransform(btQuaternion::getIdentity(), by); }

}  // namespace

BulletShape::BulletShape(Space& home, const engine::Form& form, const engine::ShapeTraits& traits, BulletBody* carrier,
                         const Pose& pose)
    : indexed(form, traits, carrier), offset(ToBullet(pose)), space(home), body(carrier) {
    // The index works in world space, so a carried shape's pose is combined with its body's frame.
    indexed.at = body ? body->Frame() * offset : offset;
    space.index.Add(indexed);
    if (body) {
        body->Attach(*this);
    } else if (!traits.isTrigger) {
        obstacle = std::make_unique<btCollisionObject>();
        obstacle->setCollisionShape(&indexed.geometry.Shape());
        obstacle->setWorldTransform(offset);
        obstacle->setUserPointer(this);
        obstacle->forceActivationState(ISLAND_SLEEPING);
        space.dynamics.addCollisionObject(obstacle.get(), static_cast<int>(traits.layerBit),
                                          static_cast<int>(traits.meetsLayers));
    }
}

// Detach makes the body rebuild without this shape, so Bullet holds no pointer to the geometry
// when the members are destroyed.
BulletShape::~BulletShape() {
    if (body) body->Detach(*this);
    if (obstacle) space.dynamics.removeCollisionObject(obstacle.get());
    space.index.Remove(indexed);
}

void BulletShape::Place(const Pose& pose) {
    offset = ToBullet(pose);
    space.index.Move(indexed, body ? body->Frame() * offset : offset);
    // A solid's offset enters the center of mass and the compound, which a trigger's does not.
    if (body && !indexed.traits.isTrigger) body->Rebuild();
    if (obstacle) {
        obstacle->setWorldTransform(offset);
        // The world does not refresh all bounding boxes by itself, so a moved obstacle must do it
        // here.
        space.dynamics.updateSingleAabb(obstacle.get());
    }
}

// The user pointer holds a BulletBody for rigid bodies and a BulletShape for obstacles, so the
// object's kind must be known before the cast.
const BulletShape& BulletShape::Behind(const btCollisionObject& object, int part) {
    if (btRigidBody::upcast(&object)) return static_cast<const BulletBody*>(object.getUserPointer())->Solid(part);
    return *static_cast<const BulletShape*>(object.getUserPointer());
}

BulletBody::BulletBody(Space& home, const engine::BodyTraits& bodyTraits, const Pose& pose)
    : space(home), traits(bodyTraits), rigid(0, nullptr, &pointMass) {
    rigid.setUserPointer(this);
    rigid.setWorldTransform(ToBullet(pose));
    // No speed is below a threshold of zero, so Bullet does not put a slow body to sleep by
    // itself.
    rigid.setSleepingThresholds(0, 0);
    // Bullet calls the contact callback only if one of the two objects carries this flag.
    // Obstacles need none, as they meet nothing but rigid bodies.
    rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    space.bodies.push_back(this);
    Rebuild();
}

// The attached shapes must be gone by now, since their destructors call Detach on this body.
BulletBody::~BulletBody() {
    space.dynamics.removeRigidBody(&rigid);
    std::erase(space.bodies, this);
}

void BulletBody::SetTraits(const engine::BodyTraits& newTraits) {
    traits = newTraits;
    Rebuild();
}

void BulletBody::Attach(BulletShape& shape) {
    shapes.push_back(&shape);
    // Triggers follow the body through the index but stay out of Bullet's collision shape.
    if (!shape.indexed.traits.isTrigger) solids.push_back(&shape);
    Rebuild();
}

void BulletBody::Detach(BulletShape& shape) {
    std::erase(shapes, &shape);
    std::erase(solids, &shape);
    Rebuild();
}

void BulletBody::Rebuild() {
    // Taken before the center changes, because Frame depends on it.
    const btTransform frame = Frame();
    // Bullet fixes the layers and the static or moving role when a body is added, so it has to
    // leave the world and be added again.
    if (rigid.isInWorld()) space.dynamics.removeRigidBody(&rigid);

    std::uint32_t layers = 0, meetsLayers = 0;
    center.setZero();
    for (const BulletShape* solid : solids) {
        layers |= solid->indexed.traits.layerBit;
        meetsLayers |= solid->indexed.traits.meetsLayers;
        // The default center is the plain average of the solids' origins: two at x = 0 and x = 2
        // give x = 1. Size does not weigh in.
        center += solid->offset.getOrigin() / static_cast<float>(solids.size());
    }
    if (traits.centerOfMass) center = ToBullet(*traits.centerOfMass);

    stride = BT_LARGE_FLOAT;
    // The thinnest solid decides. A half-thickness of 0.1 gives a stride of 0.08. Triggers count
    // only if there are no solids.
    for (const BulletShape* shape : solids.empty() ? shapes : solids) {
        stride = std::min(stride, kStrideShare * shape->indexed.geometry.Thickness());
    }
    // The last resort, for a speed that even the finest slicing of a step cannot follow.
    rigid.setCcdMotionThreshold(solids.empty() ? 0 : stride / kStrideShare);
    rigid.setCcdSweptSphereRadius(solids.empty() ? 0 : stride);

    if (solids.empty()) {
        rigid.setCollisionShape(&pointMass);
    } else if (solids.size() == 1 && solids[0]->offset == Shift(center)) {
        rigid.setCollisionShape(&solids[0]->indexed.geometry.Shape());
    } else {
        compound = std::make_unique<btCompoundShape>(false);
        for (const BulletShape* solid : solids) {
            // Children are added in the order of the solids, which is what lets Solid use a
            // contact's child index directly.
            compound->addChildShape(Shift(-center) * solid->offset, &solid->indexed.geometry.Shape());
        }
        rigid.setCollisionShape(compound.get());
    }

    // Mass 0 makes the body static to Bullet. Zero inertia likewise stops it from turning, which
    // is how frozen rotation works.
    const float mass = traits.isKinematic ? 0 : traits.mass;
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && !traits.freezeRotation) rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
    rigid.setMassProps(mass, inertia);
    rigid.setCenterOfMassTransform(frame * Shift(center));
    // Not a plain copy: SetMotion drops the velocities that the current traits forbid.
    SetMotion(GetMotion());
    rigid.forceActivationState(ACTIVE_TAG);
    space.dynamics.addRigidBody(&rigid, static_cast<int>(layers), static_cast<int>(meetsLayers));
}

// With one solid there may be no compound, so the part is then no index into the solids.
const BulletShape& BulletBody::Solid(int part) const { return *solids[solids.size() == 1 ? 0 : part]; }

// With the center 1 above the frame and the frame at height 5, Bullet's transform is at 6 and this
// gives 5 again.
btTransform BulletBody::Frame() const { return rigid.getWorldTransform() * Shift(-center); }

void BulletBody::Place(const Pose& pose) {
    rigid.setCenterOfMassTransform(ToBullet(pose) * Shift(center));
    space.dynamics.updateSingleAabb(&rigid);
    // Contacts from the old place mean nothing here, and a resting pair would never be looked at again.
    space.dynamics.getPairCache()->cleanProxyFromPairs(rigid.getBroadphaseHandle(), space.dynamics.getDispatcher());
    MoveShapes();
}

Pose BulletBody::Where() const { return FromBullet(Frame()); }

Vec3 BulletBody::CenterOfMass() const { return FromBullet(rigid.getCenterOfMassPosition()); }

engine::Motion BulletBody::GetMotion() const {
    return {FromBullet(rigid.getLinearVelocity()), FromBullet(rigid.getAngularVelocity())};
}

void BulletBody::SetMotion(const engine::Motion& motion) {
    rigid.setLinearVelocity(ToBullet(traits.isKinematic ? Vec3{} : motion.linear));
    rigid.setAngularVelocity(ToBullet(traits.isKinematic || traits.freezeRotation ? Vec3{} : motion.angular));
}

// Adds up over several calls and acts in every slice of the next step, until EndStep clears it.
void BulletBody::Accelerate(Vec3 more) { acceleration += ToBullet(more); }

Vec3 BulletBody::AngularResponse(Vec3 angularImpulse) const {
    return FromBullet(rigid.getInvInertiaTensorWorld() * ToBullet(angularImpulse));
}

void BulletBody::SetSleeping(bool sleeping) {
    if (sleeping) SetMotion({});
    // A kinematic body stays asleep for Bullet even when it is woken.
    rigid.forceActivationState(sleeping || traits.isKinematic ? ISLAND_SLEEPING : ACTIVE_TAG);
}

bool BulletBody::IsSleeping() const { return !rigid.isActive(); }

// Bounds the distance by the speed after full acceleration. At 10 m/s with 10 m/s² over 0.02 s and
// a stride of 0.08, that is 10.2 * 0.02 / 0.08 = 2.55, which SliceCount rounds up to 3.
float BulletBody::SlicesNeeded(float seconds) const {
    return (rigid.getLinearVelocity().length() + acceleration.length() * seconds) * seconds / stride;
}

void BulletBody::BeginSlice() {
    touchedInSlice = false;
    // Advancing a single slice leaves old forces in place, so they would pile up from slice to
    // slice.
    rigid.clearForces();
    if (IsMoving()) rigid.applyCentralForce(acceleration * traits.mass);
}

void BulletBody::EndSlice(float seconds) {
    if (!IsMoving()) return;
    // Bullet moves by the velocity at the slice's end. Taking half the gain back makes free flight a true parabola,
    // the one that a throw's preview draws.
    if (!touchedInSlice) rigid.translate(acceleration * (-0.5f * seconds * seconds));
    MoveShapes();
}

void BulletBody::MoveShapes() {
    const btTransform frame = Frame();
    for (BulletShape* shape : shapes) space.index.Move(shape->indexed, frame * shape->offset);
}

}  // namespace tk::backends
