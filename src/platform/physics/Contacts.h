#pragma once

#include <span>
#include <vector>

#include "platform/physics/Collider.h"

namespace tk {

/// Turns each step's list of touching pairs into enter, stay and exit callbacks.
class Contacts {
public:
    /// Exits come first; then enters and stays, in the order in which the pairs met during the step.
    void Deliver(std::span<const engine::Contact> touching);
    /// Sends the exits of a collider that will be gone before the next step.
    void EndAllOf(const Collider& collider);

private:
    enum Stage { kEnter, kStay, kExit };
    struct Pair {
        Ref<Collider> a, b;
        Vec3 point, normal;
        bool isTrigger = false;

        bool Joins(const Pair& other) const { return (a == other.a && b == other.b) || (a == other.b && b == other.a); }
    };

    static void Announce(const Pair& pair, Stage stage);
    static void Tell(SceneObject& listener, const Collision& collision, bool isTrigger, Stage stage);

    std::vector<Pair> current, previous;
};

}  // namespace tk
