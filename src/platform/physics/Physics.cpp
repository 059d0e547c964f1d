/*
 * Connects the components with the engine's world: it passes on their changes, steps the bodies,
 * hands out contacts and answers ray casts. Steps and casts both begin with Sync, so a cast also
 * sees what has moved since the last step. Between steps, bodies are shown at a share of the way
 * given by the time not yet simulated.
 */
#include "platform/physics/Physics.h"

#include <stdexcept>

namespace tk {
namespace {

engine::World& ProvidedWorld() {
    if (auto* world = Device::Current().Find<engine::World>()) return *world;
    throw std::logic_error("this device has no physics engine");
}

}  // namespace

std::optional<RayHit> Raycast(const Ray& ray, float distance, LayerMask layers, Triggers triggers) {
    return Physics::Current().Cast(ray, distance, {layers, triggers});
}

std::optional<RayHit> Linecast(Vec3 from, Vec3 to, LayerMask layers, Triggers triggers) {
    // The direction need not have unit length, since Cast normalizes it. Equal ends give a
    // distance of 0 and so no hit.
    return Raycast({from, to - from}, Distance(from, to), layers, triggers);
}

std::optional<RayHit> Raycast(const Collider& target, const Ray& ray, float distance) {
    return Physics::Current().Cast(ray, distance, {.only = &target});
}

Physics::Physics() : world(ProvidedWorld()) {}

void Physics::IgnoreLayers(Layer a, Layer b) {
    // Entered for both layers, because a shape takes only the mask of its own layer. A layer above
    // 31 throws.
    ignored.at(a) |= MaskOf(b);
    ignored.at(b) |= MaskOf(a);
    // Shapes receive their mask when they are built, so existing ones must be rebuilt to learn of
    // the change.
    for (Collider* collider : Device::Current().scene.FindAll<Collider>()) collider->Reshape();
}

std::optional<RayHit> Physics::Cast(const Ray& ray, float distance, const Search& search) {
    const Ray unit{ray.origin, Normalized(ray.direction)};
    // Written as a negated comparison so that a distance that is not a number is turned away as
    // well.
    if (!IsFinite(unit.At(1)) || unit.direction == Vec3{} || !(distance > 0)) return std::nullopt;
    Sync();
    // Checked only after Sync, which may just have built or dropped this shape.
    if (search.only && !search.only->shape) return std::nullopt;
    const engine::RayFilter filter{search.layers, search.triggers == Triggers::Hit,
                                   search.only ? search.only->shape.get() : nullptr,
                                   search.ignored ? search.ignored->simulated.get() : nullptr};
    const auto hit = world.Cast(unit, std::min(distance, kUnlimited), filter);
    if (!hit) return std::nullopt;
    const Vec3 point = unit.At(hit->distance);
    return RayHit{hit->collider, point, hit->normal, hit->distance,
                  hit->collider->TextureCoordinate(hit->triangle, point)};
}

void Physics::Run(Phase phase) {
    if (phase == Phase::PhysicsStep) {
        Sync();
        for (RigidBody* body : bodies) body->BeginStep();
        const auto touching = world.Step(kPhysicsStep);
        for (RigidBody* body : bodies) body->EndStep();
        // Delivered once every body has ended its step, so no contact callback runs between
        // BeginStep and EndStep. The engine's list is valid only until the next step.
        contacts.Deliver(touching);
    } else if (phase == Phase::BeforeUpdate) {
        // A quarter of a step still unsimulated gives 0.25.
        const auto share = static_cast<float>(Device::Current().clock.unsimulated / kPhysicsStep);
        for (RigidBody* body : bodies) body->ShowBetweenSteps(share);
    }
}

RigidBody* Physics::BodyAbove(const SceneObject& object) const {
    // Starts at the object itself and climbs, so the nearest body wins over one further up.
    for (const SceneObject* link = &object; link; link = link->Parent()) {
        for (RigidBody* body : bodies) {
            if (&body->object() == link) return body;
        }
    }
    return nullptr;
}

void Physics::Sync() {
    // Bodies go first, because a collider's Sync attaches its shape to the body's simulated
    // counterpart.
    for (RigidBody* body : bodies) body->Sync();
    for (const Ref<Collider>& collider : changed) {
        // A queued collider may be gone by now, which leaves its reference empty.
        if (collider) collider->Guarded([&] { collider->Sync(); });
    }
    changed.clear();
}

}  // namespace tk
