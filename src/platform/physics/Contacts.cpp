/*
 * Compares the pairs touching in this step with those of the step before, which decides between
 * enter, stay and exit. Each event is told to both sides, and on each side to the collider's
 * object and, if that is another one, its body's. A pair that must not be announced again is
 * blanked, and Announce passes over blank pairs.
 */
#include "platform/physics/Contacts.h"

#include "platform/physics/RigidBody.h"

namespace tk {

void Contacts::Deliver(std::span<const engine::Contact> touching) {
    std::swap(current, previous);
    current.clear();
    for (const auto& [a, b, point, normal] : touching) {
        current.push_back({a, b, point, normal, a->isTrigger || b->isTrigger});
    }
    const auto holds = [](const std::vector<Pair>& pairs, const Pair& wanted) {
        return std::ranges::any_of(pairs, [&](const Pair& pair) { return pair.Joins(wanted); });
    };
    for (const Pair& pair : previous) {
        // Compared without regard to order, so a pair that the engine reports the other way round
        // does not exit and enter again.
        if (!holds(current, pair)) Announce(pair, kExit);
    }
    for (Pair& pair : current) {
        const bool isNew = !holds(previous, pair);
        // Asked for each pair just before its callbacks, since those of earlier pairs may have
        // stopped a collider. A pair that had entered before is kept without a stay, so its exit
        // can still follow.
        if (pair.a->IsRunning() && pair.b->IsRunning()) {
            Announce(pair, isNew ? kEnter : kStay);
        } else if (isNew) {
            pair = {};  // An earlier callback switched it off. What never entered must not exit.
        }
    }
}

void Contacts::EndAllOf(const Collider& collider) {
    for (Pair& pair : current) {
        // Blanked in place, not erased, because a callback can lead here while Deliver is looping
        // over the same vector. The exchange comes before the callbacks, so a nested call finds
        // nothing left to end.
        if (pair.a.Get() == &collider || pair.b.Get() == &collider) Announce(std::exchange(pair, {}), kExit);
    }
}

void Contacts::Announce(const Pair& pair, Stage stage) {
    if (!pair.a || !pair.b) return;
    const auto tellSide = [&](Collider& own, const Collision& collision) {
        const RigidBody* body = own.Body();
        Tell(own.object(), collision, pair.isTrigger, stage);
        if (body && &body->object() != &own.object()) Tell(body->object(), collision, pair.isTrigger, stage);
    };
    tellSide(*pair.a, {*pair.b, pair.point, pair.normal});
    // The stored normal points from b to a, which is away from `other` only for a's side; b's side
    // needs it reversed.
    tellSide(*pair.b, {*pair.a, pair.point, -pair.normal});
}

void Contacts::Tell(SceneObject& listener, const Collision& collision, bool isTrigger, Stage stage) {
    static constexpr std::array kOnTrigger{&Component::OnTriggerEnter, &Component::OnTriggerStay,
                                           &Component::OnTriggerExit};
    static constexpr std::array kOnCollision{&Component::OnCollisionEnter, &Component::OnCollisionStay,
                                             &Component::OnCollisionExit};
    // By index, because a callback may add components.
    for (std::size_t i = 0, count = listener.Components().size(); i < count; ++i) {
        Component& component = *listener.Components()[i];
        // The count was read before the first callback, so components added meanwhile miss this
        // event, while those switched off meanwhile are skipped here.
        if (!component.IsRunning()) continue;
        component.Guarded([&] {
            isTrigger ? (component.*kOnTrigger[stage])(collision.other) : (component.*kOnCollision[stage])(collision);
        });
    }
}

}  // namespace tk
