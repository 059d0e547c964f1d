/*
 * Every enabled trigger stands in one shared list. On each fixed step a trigger gathers the others
 * that overlap it, and fires for those it was not touching the step before.
 */
#include "platform/ui/FlatTrigger.h"

namespace tk {
namespace {

const DeviceLocal<std::vector<Ref<FlatTrigger>>> enabledTriggers;

Bounds BoundsOf(const FlatTrigger& trigger) {
    const auto corners = RectTransform::Of(trigger.object()).WorldCorners();
    Bounds bounds{corners[0], corners[0]};
    for (const Vec3 corner : corners) bounds.Include(corner);
    return bounds;
}

bool Overlap(const Bounds& a, const Bounds& b) {
    // Strict comparisons: rectangles that merely share an edge do not overlap. Depth is ignored.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

void FlatTrigger::OnEnable() { enabledTriggers->emplace_back(this); }

void FlatTrigger::OnDisable() {
    std::erase(*enabledTriggers, Ref(this));
    // Once enabled again, the trigger reports overlaps that still hold as new.
    touching.clear();
}

void FlatTrigger::FixedUpdate() {
    std::vector<Ref<FlatTrigger>> now = *enabledTriggers;
    std::erase_if(
        now, [this](const auto& other) { return other.Get() == this || !Overlap(BoundsOf(*this), BoundsOf(*other)); });
    // touching is replaced before the events fire, and now stays a separate copy, so a handler
    // that disables this trigger does not disturb the loop.
    const auto before = std::exchange(touching, now);
    for (const auto& other : now) {
        if (std::ranges::count(before, other) == 0) onEnter.Fire(other->object());
    }
}

}  // namespace tk
