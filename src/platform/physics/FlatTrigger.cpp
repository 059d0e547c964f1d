/*
 * Tests the running flat triggers against each other in the physics step and calls the handlers
 * beside a trigger when an overlap is new. Triggers enter a shared list when enabled and leave it
 * when disabled. Each one remembers what it touched in the last step; since each takes its turn as
 * `trigger`, both sides of a meeting are told.
 */
#include "platform/physics/FlatTrigger.h"

namespace tk {

/// There are only ever a handful of flat triggers, so each is tried against each.
class FlatContacts : public System {
public:
    std::vector<Ref<FlatTrigger>> triggers;

    void Run(Phase phase) override {
        if (phase != Phase::PhysicsStep) return;
        // A copy, because handlers may enable or disable triggers and so change the list during
        // the loop. The running state is therefore checked again below.
        const std::vector<Ref<FlatTrigger>> all = triggers;
        for (const Ref<FlatTrigger>& trigger : all) {
            if (!trigger || !trigger->IsRunning()) continue;
            // The list is rebuilt from nothing in each step, so a trigger that has left is
            // forgotten and counts as new when it returns.
            const auto before = std::exchange(trigger->touching, {});
            for (const Ref<FlatTrigger>& other : all) {
                if (!other || other == trigger || !other->IsRunning() || !trigger->Overlaps(*other)) continue;
                trigger->touching.push_back(other);
                if (std::ranges::count(before, other) == 0) Tell(trigger->object(), *other);
            }
        }
    }

private:
    static void Tell(const SceneObject& object, FlatTrigger& other) {
        // By index, because a handler may add components.
        for (std::size_t i = 0; i < object.Components().size(); ++i) {  // NOLINT
            Component& component = *object.Components()[i];
            auto* handler = dynamic_cast<FlatTriggerHandler*>(&component);
            if (handler && component.IsRunning()) component.Guarded([&] { handler->OnFlatTriggerEnter(other); });
        }
    }
};

void FlatTrigger::OnEnable() { Device::Current().Get<FlatContacts>().triggers.emplace_back(this); }

void FlatTrigger::OnDisable() {
    std::erase(Device::Current().Get<FlatContacts>().triggers, Ref(this));
    // Once enabled again, this trigger reports the overlaps it still has as new.
    touching.clear();
}

bool FlatTrigger::Overlaps(const FlatTrigger& other) const {
    // Only the x scale counts, by its size. Radius 32 at scale 0.5 reaches 16, so two such discs
    // meet at a distance of 32 or less.
    const auto reach = [](const FlatTrigger& disc) { return disc.radius * std::abs(disc.transform().WorldScale().x); };
    const Vec3 apart = other.transform().Position() - transform().Position();
    return std::hypot(apart.x, apart.y) <= reach(*this) + reach(other);
}

}  // namespace tk
