/*
 * Holds a body up on a spring and drives it through tyre friction. In each physics step FindGround
 * casts a ray and fills `hit` with the load, Grip turns slip into a force along and across the
 * ground, and FixedUpdate applies the sum at the contact. Grip reads `hit` unchecked, so it may
 * run only after FindGround has met ground; in the air Roll runs alone, without load.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/physics/Physics.h"

namespace tk {
namespace {

/// Slip is measured against at least this speed (m/s), or it would be infinite at a standstill.
constexpr float kWalkingPace = 4;
/// A light wheel on a stiff tyre changes its spin much faster than the body moves.
constexpr int kSpinSlices = 10;
constexpr float kBearingDrag = 0.25f;  // N m s

// Sliding at 1 m/s gives a slip of 0.25 at a standstill and 0.1 at 10 m/s.
float SlipOf(float sliding, float groundSpeed) { return sliding / std::max(std::abs(groundSpeed), kWalkingPace); }

/// Friction may stop a slide but never reverse it; `limit` is the force that would just stop it.
float Friction(const FrictionCurve& curve, float slip, float load, float limit) {
    return std::copysign(std::min(curve.Evaluate(std::abs(slip)) * load, std::abs(limit)), slip);
}

}  // namespace

float FrictionCurve::Evaluate(float slip) const {
    if (slip < extremumSlip) {
        const float share = slip / extremumSlip;
        // A parabola that is level at its peak: half the extremum slip already gives 0.5 * 1.5 =
        // 0.75 of the peak grip.
        return stiffness * extremumValue * share * (2 - share);
    }
    if (slip >= asymptoteSlip) return stiffness * asymptoteValue;
    return stiffness * SmoothStep(extremumValue, asymptoteValue, InverseLerp(extremumSlip, asymptoteSlip, slip));
}

Pose WheelCollider::WorldPose() const {
    return transform().GetPose() * Pose{{0, -drop, 0}, Quat::Euler(spinDegrees, steerAngle, 0)};
}

void WheelCollider::OnEnable() {
    body = object().GetInParents<RigidBody>();
    drop = suspensionDistance;
}

void WheelCollider::FixedUpdate() {
    if (!body || !(radius > 0) || !(mass > 0)) return;
    const Pose onBody = Inverse(body->transform().GetPose()) * transform().GetPose();
    // The transform may show a moment between steps, so the wheel's place on the body is applied
    // to the simulated pose instead.
    const Pose mount = body->SimulatedPose() * onBody * Pose{{}, Quat::Euler(0, steerAngle, 0)};
    FindGround(mount);
    if (hit) {
        body->AddForceAt(hit->normal * hit->force + Grip(mount), hit->point);
    } else {
        Roll(0, 0);
    }
    if (!std::isfinite(spinRate)) spinRate = 0;
    spinDegrees = Repeat(spinDegrees + spinRate * kRadToDeg * kPhysicsStep, 360);
}

void WheelCollider::FindGround(const Pose& mount) {
    const Ray down{mount.position, mount.rotation * -kUp};
    const auto ground = Physics::Current().Cast(down, suspensionDistance + radius,
                                                {.triggers = Triggers::Ignore, .ignored = body.Get()});
    hit.reset();
    drop = ground ? std::max(ground->distance - radius, 0.0f) : suspensionDistance;
    if (!ground) return;
    const float pressed = suspensionDistance + radius - ground->distance;
    const float closing = -Dot(body->VelocityAt(ground->point), ground->normal);
    // Ground 0.6 m away, with a radius of 0.4 and a travel of 0.3, presses the spring by 0.1: 3500
    // N at 35000 N/m. The floor of zero keeps a fast rebound from pulling the body down.
    hit = WheelHit{ground->point, ground->normal, std::max(spring * pressed + damper * closing, 0.0f)};
}

Vec3 WheelCollider::Grip(const Pose& mount) {
    const Vec3 forward = Normalized(ProjectOnPlane(mount.rotation * kForward, hit->normal));
    const Vec3 right = Cross(hit->normal, forward);
    const Vec3 velocity = body->VelocityAt(hit->point);
    const float groundSpeed = Dot(velocity, forward), sliding = Dot(velocity, right);

    const float push = Roll(groundSpeed, hit->force);
    // Taken after Roll, so that it reports the spin the step ended with.
    hit->forwardSlip = SlipOf(spinRate * radius - groundSpeed, groundSpeed);
    hit->sidewaysSlip = SlipOf(sliding, groundSpeed);
    // Half, because the other wheel of the axle works on the same slide.
    const float stopping = sliding * body->MassAt(hit->point, right) / 2 / kPhysicsStep;
    return forward * push - right * Friction(sidewaysFriction, hit->sidewaysSlip, hit->force, stopping);
}

float WheelCollider::Roll(float groundSpeed, float load) {
    const float slice = kPhysicsStep / kSpinSlices;
    const float spinPerTorque = slice / (mass * radius * radius / 2);
    const float braking = std::max(brakeTorque, 0.0f);
    float push = 0;
    for (int i = 0; i < kSpinSlices; ++i) {
        const float sliding = spinRate * radius - groundSpeed;
        // The first term is the force that would bring the tyre to ground speed within one slice;
        // the second adds what the brake can hold against, so that a braked wheel still grips the
        // ground.
        const float stopping = sliding / (spinPerTorque * radius * radius) + std::copysign(braking / radius, sliding);
        const float force = Friction(forwardFriction, SlipOf(sliding, groundSpeed), load, stopping);
        spinRate += (motorTorque - force * radius - kBearingDrag * spinRate) * spinPerTorque;
        // Comes last and stops at zero, so that the brake can hold the wheel but not turn it
        // backward.
        spinRate = MoveTowards(spinRate, 0, braking * spinPerTorque);
        push += force / kSpinSlices;
    }
    return push;
}

}  // namespace tk
