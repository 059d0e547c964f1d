#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsEngine.h"
#include "platform/scene/Component.h"

namespace tk {

class Physics;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Moves its object by gravity, forces and contacts. Every field may be written at any time, and writing the
/// transform teleports the body. However fast it goes, it skips no trigger and passes through no surface.
class RigidBody : public Component {
public:
    float mass = 1;
    /// The share of the speed that is lost each second: a steady acceleration a levels off at a / drag.
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Moved by its transform only. It still meets triggers, and other bodies bump into it.
    bool isKinematic = false;
    bool freezeRotation = false;
    bool detectCollisions = true;
    /// Outside physics steps the transform shows the pose between the last two steps, so that motion looks smooth.
    bool interpolate = true;
    /// In the body's own axes, unscaled; the middle of its solid colliders when absent.
    std::optional<Vec3> centerOfMass;

    Vec3 velocity;
    Vec3 angularVelocity;  ///< Radians per second.

    /// A force or an acceleration holds for the next step; the other two change the velocity at once.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAt(Vec3 force, Vec3 worldPoint);
    Vec3 VelocityAt(Vec3 worldPoint) const;
    /// The mass that a push along `direction` at that point feels, the body's turning included.
    float MassAt(Vec3 worldPoint, Vec3 direction) const;
    /// The pose after the last step, of which the transform may show an earlier moment.
    const Pose& SimulatedPose() const { return pose; }

    /// Stops the body until it is pushed, hit, given a velocity or woken.
    void Sleep();
    void WakeUp() { sleeping = false; }

private:
    friend class Collider;
    friend class Physics;

    void OnEnable() override;
    void OnDisable() override;

    engine::BodyTraits Traits() const;
    void Sync();
    void BeginStep();
    void EndStep();
    void ShowBetweenSteps(float share);
    void Show(const Pose& drawn);
    void ReshapeColliders();

    Physics* physics = nullptr;
    std::unique_ptr<engine::Body> simulated;
    std::vector<Collider*> colliders;
    engine::BodyTraits appliedTraits;
    Pose pose, previousPose, shownPose;
    Vec3 acceleration, angularImpulse;
    bool sleeping = false, wasDetecting = true;
};

}  // namespace tk
