#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/RigidBody.h"

namespace tk {

constexpr Vec3 kGravity{0, -9.81f, 0};
constexpr float kUnlimited = 1e9f;

struct RayHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Vec2 textureCoordinate;  ///< Only a MeshCollider has them.
};

/// Whether a cast can hit triggers.
enum class Triggers { Hit, Ignore };

// Casts see every collider where it is now, and miss a box, sphere or capsule that they start in.

std::optional<RayHit> Raycast(const Ray& ray, float distance = kUnlimited, LayerMask layers = kAllLayers,
                              Triggers triggers = Triggers::Hit);
std::optional<RayHit> Linecast(Vec3 from, Vec3 to, LayerMask layers = kAllLayers, Triggers triggers = Triggers::Hit);
/// Against that collider alone.
std::optional<RayHit> Raycast(const Collider& target, const Ray& ray, float distance = kUnlimited);

/// Steps a device's bodies and delivers their contacts. Colliders that stand still cost a step nothing.
class Physics : public System {
public:
    static Physics& Current() { return Device::Current().Get<Physics>(); }
    Physics();

    /// From now on, in every scene, these two layers neither push nor trigger each other. For pushing, the solid
    /// colliders of one body count as one: it meets whatever any of them meets.
    void IgnoreLayers(Layer a, Layer b);

    struct Search {
        LayerMask layers = kAllLayers;
        Triggers triggers = Triggers::Hit;
        const Collider* only = nullptr;
        const RigidBody* ignored = nullptr;
    };
    std::optional<RayHit> Cast(const Ray& ray, float distance, const Search& search);

    void Run(Phase phase) override;

private:
    friend class Collider;
    friend class RigidBody;

    RigidBody* BodyAbove(const SceneObject& object) const;
    /// Tells the engine what game code has changed.
    void Sync();

    engine::World& world;
    std::vector<RigidBody*> bodies;
    std::vector<Ref<Collider>> changed;
    std::array<LayerMask, 32> ignored{};
    Contacts contacts;
};

}  // namespace tk
