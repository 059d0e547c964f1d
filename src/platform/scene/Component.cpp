/*
 * Puts a component's requests into effect, mostly by passing them to its scene, and logs what its
 * callbacks throw.
 */
#include "platform/scene/Component.h"

#include "platform/device/FatalFailure.h"

namespace tk {

void Component::SetEnabled(bool value) {
    // The flag is stored before the scene settles; setting the same value again, or having no
    // owner yet, skips that step.
    if (std::exchange(enabled, value) != value && owner) Scene::Settle({this});
}

void Component::DestroyComponent() {
    // The flag keeps a component from being listed twice.
    if (!std::exchange(doomed, true)) scene().doomedComponents.emplace_back(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (object().IsActive()) return scene().scheduler.Start(*this, std::move(routine));
    LogWarning("{} cannot start a routine: \"{}\" is inactive", TypeName(typeid(*this)), object().name);
    return {};
}

void Component::CallAfter(std::string name, float seconds, std::function<void()> call) {
    scene().scheduler.CallAfter(*this, std::move(name), seconds, std::move(call));
}

void Component::CancelCall(std::string_view name) { scene().scheduler.Cancel(*this, name); }

bool Component::IsCallPending(std::string_view name) const { return scene().scheduler.IsPending(*this, name); }

void Component::Decline(Tick tick) {
    scene().Unlist(*this, tick);
    // Written after `Unlist`, so this mark is the one that stays; it differs from `kUnlisted`.
    tickPlace[tick] = kDeclined;
}

void Component::Report(const std::exception& failure) const {
    // A failure that `Keep` answers with true is not logged here.
    if (FatalFailure::Keep(failure)) return;
    LogError("exception in {} on \"{}\": {}", TypeName(typeid(*this)), object().name, failure.what());
}

}  // namespace tk
