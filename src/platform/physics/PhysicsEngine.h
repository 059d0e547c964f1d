#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/math/Quat.h"

namespace tk {
class Collider;
}

/// What a physics library must offer. Game code uses `RigidBody`, `Collider` and `Physics` instead.
namespace tk::engine {

struct Box {
    Vec3 halfSize;
};
struct Sphere {
    float radius = 0;
};
/// Lies along the y axis; `halfShaft` leaves out the two caps.
struct Capsule {
    float radius = 0;
    float halfShaft = 0;
};
struct Triangles {
    std::vector<Vec3> corners;  ///< Three to a triangle.
};
/// A shape at its true size in the world.
using Form = std::variant<Box, Sphere, Capsule, Triangles>;

struct ShapeTraits {
    Collider* owner = nullptr;
    bool isTrigger = false;
    bool hasMoved = false;  ///< Until it does, a shape without a body is scenery and sets off no trigger.
    std::uint32_t layerBit = 1;
    std::uint32_t meetsLayers = ~0U;
    float friction = 0;
    float bounciness = 0;
};

struct Motion {
    Vec3 linear;
    Vec3 angular;  ///< Radians per second.
};

struct BodyTraits {
    float mass = 1;
    bool isKinematic = false;
    bool freezeRotation = false;
    std::optional<Vec3> centerOfMass;  ///< In the body's frame; the middle of its solid shapes when absent.

    bool operator==(const BodyTraits&) const = default;
};

/// Leaves the world when destroyed, which must happen after its shapes are.
class Body {
public:
    virtual ~Body() = default;

    virtual void SetTraits(const BodyTraits& traits) = 0;
    virtual void Place(const Pose& pose) = 0;
    virtual Pose Where() const = 0;
    virtual Vec3 CenterOfMass() const = 0;
    virtual Motion GetMotion() const = 0;
    virtual void SetMotion(const Motion& motion) = 0;
    /// Holds for the next step.
    virtual void Accelerate(Vec3 acceleration) = 0;
    /// The change of angular velocity that a unit of angular impulse about that axis makes.
    virtual Vec3 AngularResponse(Vec3 angularImpulse) const = 0;
    virtual void SetSleeping(bool sleeping) = 0;
    virtual bool IsSleeping() const = 0;
};

/// Leaves the world when destroyed.
class Shape {
public:
    virtual ~Shape() = default;

    /// In its body's frame, or in the world when it has no body.
    virtual void Place(const Pose& pose) = 0;
};

/// Two shapes that press against each other, or a shape inside a trigger.
struct Contact {
    Collider* a = nullptr;
    Collider* b = nullptr;
    Vec3 point;
    Vec3 normal;  ///< Points from `b` to `a`.
};

struct Hit {
    Collider* collider = nullptr;
    float distance = 0;
    Vec3 normal;
    int triangle = -1;
};

struct RayFilter {
    std::uint32_t layers = ~0U;
    bool hitsTriggers = true;
    const Shape* only = nullptr;
    const Body* ignored = nullptr;
};

class World {
public:
    virtual ~World() = default;

    virtual std::unique_ptr<Body> AddBody(const BodyTraits& traits, const Pose& pose) = 0;
    virtual std::unique_ptr<Shape> AddShape(const Form& form, const ShapeTraits& traits, Body* body,
                                            const Pose& pose) = 0;

    /// Advances the bodies. Returns every pair that touched at some moment of the step, each once; the list lasts
    /// until the next step.
    virtual std::span<const Contact> Step(float seconds) = 0;

    /// The nearest hit. A ray never hits a convex shape that it starts in.
    virtual std::optional<Hit> Cast(const Ray& ray, float distance, const RayFilter& filter) = 0;
};

}  // namespace tk::engine
