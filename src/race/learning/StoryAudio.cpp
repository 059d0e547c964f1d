/*
 * Turns "story" triggers into narration and pauses of the kart. Start looks up the kart's
 * controller and animator once; a trigger's name then picks a clip or a pause, and a delayed
 * restartCar lets the kart drive again.
 */
#include "race/learning/StoryAudio.h"

#include "platform/device/Parse.h"
#include "platform/physics/Collider.h"

namespace tk::race {
namespace {

// Indices into story as text, since Tell compares them with the trigger's name; "1" is the second
// clip.
constexpr std::string_view kHaltingEntries[] = {"1", "3", "4", "6", "15", "17"};

}  // namespace

void StoryAudio::Start() {
    kart = scene().FindByTag("kart");
    if (!kart) return;
    kartController = kart->Get<KartController>();
    kartAnimator = kart->Get<Animator>();
}

void StoryAudio::OnTriggerEnter(Collider& other) {
    if (!other.HasTag("story")) return;
    const std::string& name = other.object().name;
    if (name == "missed") {
        // disableText adds another 1.5 seconds, so restartCar comes 3 seconds after this trigger.
        CallAfter("disableText", 1.5f, &StoryAudio::disableText);
    } else if (name == "stop") {
        stopCar();
        RestartAfter(5);
    } else {
        Tell(name);
    }
}

void StoryAudio::Tell(const std::string& name) {
    const int entry = ParseNumber<int>(name).value_or(-1);
    if (entry < 0 || entry >= std::ssize(story)) return LogError("[StoryAudio] The story has no entry \"{}\".", name);
    if (name == "17") Log("case 17");
    if (std::ranges::count(kHaltingEntries, name) > 0) {
        stopCar();
        // The pause is as long as the clip, so the kart is released as the telling ends.
        RestartAfter(story[entry].Length());
    }
    PlayOn(audioSource, story[entry]);
}

void StoryAudio::SetDriving(bool driving) {
    if (kartController) kartController->canMove = driving;
    if (kartAnimator) kartAnimator->SetBool("isBroken", driving);
}

}  // namespace tk::race
