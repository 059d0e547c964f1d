/*
 * Keeps a game object and its counterpart in the physics engine in step. Sync carries changed
 * fields and transform writes to the engine, BeginStep hands over velocities and gathered forces,
 * and EndStep reads the outcome back. `shownPose` is the transform as last drawn here, by which
 * Sync tells a write by game code from the body's own motion. These methods use `simulated`
 * unchecked, so they may run only between OnEnable and OnDisable.
 */
#include "platform/physics/RigidBody.h"

#include "platform/physics/Physics.h"

namespace tk {
namespace {

constexpr float kLightest = 1e-4f;
constexpr float kFastest = 1e4f;

/// Whatever game code computed, the engine only gets numbers that it can square.
Vec3 Sane(Vec3 v) { return std::isfinite(Length(v)) ? MoveTowards(Vec3{}, v, kFastest) : Vec3{}; }

}  // namespace

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic || !IsFinite(force)) return;
    const bool ignoresMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // Lasting pushes gather in `acceleration` until BeginStep; the others act at once, so an
    // impulse of 10 on a mass of 2 adds 5 to the velocity.
    const bool lasts = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    (lasts ? acceleration : velocity) += ignoresMass ? force : force / Traits().mass;
}

void RigidBody::AddForceAt(Vec3 force, Vec3 worldPoint) {
    AddForce(force);
    if (simulated) angularImpulse += Cross(worldPoint - simulated->CenterOfMass(), force) * kPhysicsStep;
}

Vec3 RigidBody::VelocityAt(Vec3 worldPoint) const {
    return simulated ? velocity + Cross(angularVelocity, worldPoint - simulated->CenterOfMass()) : velocity;
}

float RigidBody::MassAt(Vec3 worldPoint, Vec3 direction) const {
    if (!simulated) return mass;
    const Vec3 lever = Cross(worldPoint - simulated->CenterOfMass(), direction);
    // With a mass of 2 and a lever term of 0.5 this is 1 / (0.5 + 0.5) = 1, half of what a push
    // through the centre feels.
    return 1 / (1 / appliedTraits.mass + Dot(lever, simulated->AngularResponse(lever)));
}

void RigidBody::Sleep() {
    velocity = angularVelocity = {};
    sleeping = true;
}

void RigidBody::OnEnable() {
    physics = &Physics::Current();
    pose = previousPose = shownPose = transform().GetPose();
    appliedTraits = Traits();
    simulated = physics->world.AddBody(appliedTraits, pose);
    physics->bodies.push_back(this);
    for (Collider* collider : object().GetAllInChildren<Collider>()) collider->Reshape();
}

void RigidBody::OnDisable() {
    if (!simulated) return;
    std::erase(physics->bodies, this);
    ReshapeColliders();
    simulated.reset();
    velocity = angularVelocity = acceleration = angularImpulse = {};
}

void RigidBody::ReshapeColliders() {
    for (Collider* collider : std::exchange(colliders, {})) collider->Reshape();
}

engine::BodyTraits RigidBody::Traits() const {
    // A mass of zero, below zero or NaN fails the comparison and becomes `kLightest`.
    return {mass > kLightest ? mass : kLightest, isKinematic, freezeRotation, centerOfMass};
}

void RigidBody::Sync() {
    if (const auto traits = Traits(); traits != appliedTraits) simulated->SetTraits(appliedTraits = traits);
    if (std::exchange(wasDetecting, detectCollisions) != detectCollisions) ReshapeColliders();

    const Pose written = transform().GetPose();
    const bool moved = written.position != shownPose.position, turned = written.rotation != shownPose.rotation;
    if (!moved && !turned) return;
    // A dynamic body takes over only the written half. If steps ended at x = 1 and x = 2 and the
    // transform shows 1.5, a new rotation alone leaves the body at 2. Setting `previousPose` too
    // keeps a teleport from being drawn as a sweep.
    if (moved || isKinematic) pose.position = previousPose.position = written.position;
    if (turned || isKinematic) pose.rotation = previousPose.rotation = written.rotation;
    shownPose = written;
    simulated->Place(pose);
}

void RigidBody::BeginStep() {
    const Vec3 push = Sane(std::exchange(acceleration, {}));
    const Vec3 spin = Sane(angularVelocity + simulated->AngularResponse(std::exchange(angularImpulse, {})));
    velocity = Sane(velocity);
    // Gravity is left out of this test, or it would wake a resting body at each step.
    sleeping = sleeping && push == Vec3{} && velocity == Vec3{} && spin == Vec3{};
    simulated->SetSleeping(sleeping);
    // A drag of 2 and a step of 0.02 s keep 0.96 of the speed; the clamp makes a huge drag stop
    // the body, not reverse it.
    simulated->SetMotion({velocity * Clamp01(1 - drag * kPhysicsStep), spin * Clamp01(1 - angularDrag * kPhysicsStep)});
    simulated->Accelerate(useGravity ? push + kGravity : push);
}

void RigidBody::EndStep() {
    const engine::Motion motion = simulated->GetMotion();
    velocity = motion.linear;
    angularVelocity = motion.angular;
    previousPose = pose;
    if (isKinematic) return;
    sleeping = simulated->IsSleeping();
    if (sleeping) return;
    const Pose reached = simulated->Where();
    pose = {reached.position, freezeRotation ? pose.rotation : reached.rotation};
    Show(pose);
}

void RigidBody::ShowBetweenSteps(float share) {
    if (!interpolate || isKinematic || sleeping) return;
    Sync();
    Show({Lerp(previousPose.position, pose.position, share), Lerp(previousPose.rotation, pose.rotation, share)});
}

void RigidBody::Show(const Pose& drawn) {
    transform().SetPosition(drawn.position);
    if (!freezeRotation) transform().SetRotation(drawn.rotation);
    // Read back, not copied from `drawn`, since a frozen rotation or rounding in the transform
    // would look like a write to Sync.
    shownPose = transform().GetPose();
}

}  // namespace tk
