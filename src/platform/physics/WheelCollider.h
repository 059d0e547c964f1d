#pragma once

#include <optional>

#include "platform/physics/RigidBody.h"

namespace tk {

/// A tyre's grip, as a share of the load on it, against how much it slips. Slip is the speed at which the tyre slides
/// over the ground, as a share of the speed at which it travels.
struct FrictionCurve {
    float extremumSlip = 0.2f, extremumValue = 1;
    float asymptoteSlip = 0.5f, asymptoteValue = 0.75f;
    float stiffness = 1;

    /// Rises to the extremum, then eases to the asymptote and stays there.
    float Evaluate(float slip) const;
};

struct WheelHit {
    Vec3 point, normal;
    float force = 0;  ///< Newtons of load.
    float forwardSlip = 0, sidewaysSlip = 0;
};

/// A sprung, driven wheel that carries the RigidBody above it. Its object marks the hub with the spring fully pressed;
/// the wheel hangs down from there and feels for the ground with one ray.
class WheelCollider : public Component {
public:
    float radius = 0.4f;
    float mass = 20;
    float suspensionDistance = 0.3f;
    float spring = 35000;  ///< N/m
    float damper = 4000;   ///< N s/m
    FrictionCurve forwardFriction{0.4f, 1, 0.8f, 0.5f};
    FrictionCurve sidewaysFriction;

    float motorTorque = 0, brakeTorque = 0;  ///< N m
    float steerAngle = 0;                    ///< degrees to the right

    float Rpm() const { return spinRate * 60 / (2 * kPi); }
    /// Of the last physics step; nothing in the air.
    const std::optional<WheelHit>& GroundHit() const { return hit; }
    /// Sprung, steered and spun.
    Pose WorldPose() const;

private:
    void OnEnable() override;
    void FixedUpdate() override;
    void FindGround(const Pose& mount);
    /// Spins the wheel through one step, and returns the mean force with which it pushes the body forward.
    float Roll(float groundSpeed, float load);
    Vec3 Grip(const Pose& mount);

    Ref<RigidBody> body;
    std::optional<WheelHit> hit;
    float drop = 0;      ///< of the hub below the object
    float spinRate = 0;  ///< radians per second
    float spinDegrees = 0;
};

}  // namespace tk
