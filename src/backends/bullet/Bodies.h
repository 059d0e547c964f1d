#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "backends/bullet/ShapeIndex.h"

namespace tk::backends {

class BulletBody;

/// What the bodies and shapes of one world share.
struct Space {
    btDiscreteDynamicsWorld& dynamics;
    ShapeIndex index;
    std::vector<BulletBody*> bodies;
};

class BulletShape final : public engine::Shape {
public:
    BulletShape(Space& home, const engine::Form& form, const engine::ShapeTraits& traits, BulletBody* carrier,
                const Pose& pose);
    ~BulletShape() override;

    void Place(const Pose& pose) override;

    /// The shape behind one side of a contact; `part` is the contact's index for that side.
    static const BulletShape& Behind(const btCollisionObject& object, int part);

    IndexedShape indexed;
    btTransform offset;  ///< From the body's frame.

private:
    Space& space;
    BulletBody* body;
    std::unique_ptr<btCollisionObject> obstacle;  ///< A solid shape without a body, in the dynamics world.
};

class BulletBody final : public engine::Body {
public:
    BulletBody(Space& home, const engine::BodyTraits& bodyTraits, const Pose& pose);
    ~BulletBody() override;

    void SetTraits(const engine::BodyTraits& newTraits) override;
    void Place(const Pose& pose) override;
    Pose Where() const override;
    Vec3 CenterOfMass() const override;
    engine::Motion GetMotion() const override;
    void SetMotion(const engine::Motion& motion) override;
    void Accelerate(Vec3 more) override;
    Vec3 AngularResponse(Vec3 angularImpulse) const override;
    void SetSleeping(bool sleeping) override;
    bool IsSleeping() const override;

    void Attach(BulletShape& shape);
    void Detach(BulletShape& shape);
    /// Makes Bullet's body anew from the traits and the shapes, keeping its place and motion.
    void Rebuild();
    const BulletShape& Solid(int part) const;
    btTransform Frame() const;

    bool IsMoving() const { return rigid.isActive() && !traits.isKinematic; }
    /// Into how many slices a step must be cut for this body to skip nothing.
    float SlicesNeeded(float seconds) const;
    void BeginSlice();
    void EndSlice(float seconds);
    void EndStep() { acceleration.setZero(); }

    bool touchedInSlice = false;

private:
    void MoveShapes();

    Space& space;
    engine::BodyTraits traits;
    std::vector<BulletShape*> shapes;
    std::vector<BulletShape*> solids;
    std::unique_ptr<btCompoundShape> compound;
    btSphereShape pointMass{0.5f};
    btRigidBody rigid;
    btVector3 center{0, 0, 0};
    btVector3 acceleration{0, 0, 0};
    float stride = BT_LARGE_FLOAT;
};

}  // namespace tk::backends
