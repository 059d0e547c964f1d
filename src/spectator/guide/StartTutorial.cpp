/*
 * Takes a spectator through a list of steps and holds the start back until every spectator in the
 * room has finished. A step switches its objects in a timed routine while the ground arrow points
 * at the step's target. Completing the guide publishes the local player's ready flag and then
 * raises an event. A device that receives the event counts the flags again, and that count alone
 * decides whether the waiting loop gives way to the 3-2-1.
 */
#include "spectator/guide/StartTutorial.h"

#include "platform/device/Parse.h"
#include "race/protocol/RaceEvents.h"
#include "spectator/guide/GroundArrows.h"

namespace tk::spectator {
namespace {

void PointArrowAt(const Step& step) {
    // A step without a target empties the arrow's target, so the arrow of the step before does not
    // linger.
    if (GroundArrowMesh::Instance) GroundArrowMesh::Instance->Target1 = step.Target ? &step.Target->transform : nullptr;
}

}  // namespace

void StartTutorial::NextStep(int index) {
    if (steps.empty()) return;
    // With four steps, 9 becomes 3 and -1 becomes 0. The check for an empty list has to come
    // first, since std::clamp is undefined when its upper bound (-1 here) lies below its lower
    // one.
    currentStepIndex = index = std::clamp(index, 0, static_cast<int>(steps.size()) - 1);
    stepRoutine.Stop();
    stepRoutine = StartRoutine(RunStep(steps[index]));
    // Marks just the step directly before: a jump from 0 to 3 marks step 2 and leaves 0 and 1 as
    // they were.
    if (index > 0) steps[index - 1].Compelet = true;
    PointArrowAt(steps[index]);
}

void StartTutorial::CurrentStepComplete(int index) {
    if (index < 0 || index >= std::ssize(steps)) return;
    steps[index].Compelet = true;
    PointArrowAt(steps[index]);
}

void StartTutorial::GuideComplete() {
    if (!Room().InRoom()) return LogWarning("[StartTutorial] The guide was completed while not in a room.");
    const bool spectating = IsSpectator(&Room().LocalPlayer());
    Properties ready{{PROP_GUIDE_READY, true}};
    // On other devices, a change of this property is also what makes RemoveObsticlesAR send out
    // its half-done fills.
    if (spectating) ready[PROP_SPEC_READY] = true;
    Room().SetLocalProperties(ready);
    // Shown before the event is raised, so that a StartGameSequence set off by that event is the
    // one to hide it last.
    SetActive(waitingLoopRoot, true);
    // After the properties, so that everyone already has them when this arrives.
    Room().Raise(race::GuideReady{Room().LocalActor()});
    Log("[StartTutorial] GuideComplete -> GuideReady TRUE (SpecReady set: {}) Actor {}", BoolText(spectating),
        Room().LocalActor());
}

bool StartTutorial::IsPlayerGuideReady(const RoomPlayer* player) {
    return player && race::HasFlag(*player, PROP_GUIDE_READY);
}

bool StartTutorial::IsSpectator(const RoomPlayer* player) {
    if (!player) return false;
    const std::string text = race::JoinedType(*player).As<std::string>().value_or("");
    return race::IsSpectator(*player) || ParseNumber<int>(text) == static_cast<int>(race::PlayerType::Spectator);
}

void StartTutorial::Start() {
    SetActive(waitingLoopRoot, IsPlayerGuideReady(&Room().LocalPlayer()));
    SetActive(ThreeTwoOneStart, false);
    // The others may all have become ready before this object was listening, and then no further
    // event would come to start the sequence.
    StartGameSequence();
}

void StartTutorial::OnEvent(const RoomEvent& event) {
    if (event.As<race::GuideReady>()) StartGameSequence();
}

StartTutorial::Readiness StartTutorial::CountGuideReady() {
    Readiness count;
    for (const RoomPlayer& player : Room().Players()) {
        if (!IsSpectator(&player)) continue;
        ++count.spectators;
        if (IsPlayerGuideReady(&player)) ++count.ready;
    }
    return count;
}

bool StartTutorial::IsWaitingForOthers() {
    return Room().InRoom() && IsPlayerGuideReady(&Room().LocalPlayer()) && !CountGuideReady().All();
}

void StartTutorial::StartGameSequence() {
    if (!Room().InRoom()) return;
    const Readiness count = CountGuideReady();
    Log("[StartTutorial] GuideReady spectators: {}/{}", count.ready, count.spectators);
    // A room without spectators counts 0/0, which All() rejects; one ready spectator out of two is
    // rejected as well.
    if (!count.All()) return;
    Log("[StartTutorial] All spectators completed guide -> hide loop + show 3-2-1");
    SetActive(waitingLoopRoot, false);
    SetActive(ThreeTwoOneStart, true);
    OnGuide_EvnetComplete.Fire();
}

// Takes the step by value because the routine outlives the call: a reference into `steps` could
// dangle if the list changed during a delay. Delays add up across both passes: on-groups of 1 and
// 2 seconds and an off-group of 3 switch at 1, 3 and 6 seconds.
Routine StartTutorial::RunStep(Step step) {
    for (int pass = 0; pass < 2; ++pass) {
        const bool on = pass == 0;
        const std::vector<TimedObjects>& groups = on ? step.thingsToTurnOn : step.thingsToTurnOff;
        for (const TimedObjects& group : groups) {
            if (group.delay > 0) co_await Seconds(group.delay);
            SetAllActive(group.objects, on);
        }
    }
}

void PlayerPrefCheck::OnEnable() {
    // Only the presence of the key counts, not its value, so a stored 0 hides the object too.
    if (!Prefs().HasKey(prefKey)) return;
    object().SetActive(false);
    OnActive_Evnet.Fire();
}

}  // namespace tk::spectator
