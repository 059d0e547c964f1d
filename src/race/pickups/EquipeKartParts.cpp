/*
 * Fits parts to the kart as it hits them and chains the parts on the track. A hit stores the
 * part's name, which CheckPart and ReplaceWheels then read, and raises the count that decides when
 * TurnOffObs opens the rest of the race. Hiding the part at the end makes its KartParts bring up
 * the next one after a delay.
 */
#include "race/pickups/EquipeKartParts.h"

#include "platform/physics/Collider.h"
#include "race/pickups/PlayFX.h"

namespace tk::race {
namespace {

// Zero-based positions in Modification, so the order of that list matters for the wheels:
// reordering it would mount the wrong objects.
constexpr std::size_t kBackWheels = 1, kFrontWheels = 3;

SceneObject* FirstChild(const SceneObject* object) { return object ? object->Child(0) : nullptr; }

void Mount(Ref<Transform>& wheel, SceneObject* replacement) {
    // The controller keeps its present wheel when there is no replacement.
    if (!replacement) return LogWarning("[EquipeKartParts] A new wheel is missing.");
    wheel = replacement->transform;
}

}  // namespace

// Only a part that was itself switched off passes the test, as at the end of
// EquipeKartParts::OnTriggerEnter. One hidden through its parent still counts as active itself.
void KartParts::OnDisable() {
    // The whole track is put away during the intro; that takes no part.
    if (NextObject && !object().IsActiveSelf()) CallAfter("TurnOn", Delay, &KartParts::TurnOn);
}

void EquipeKartParts::OnTriggerEnter(Collider& other) {
    const KartParts* part = other.HasTag("part") ? other.object().Get<KartParts>() : nullptr;
    if (!part) return;
    CurrentPartName = part->partName;
    Log("Collided with part: {}", CurrentPartName);
    CheckPart();
    ReplaceWheels();
    // Each part hit is counted, even when CheckPart finds no entry for its name.
    SetText(ItemPicked, std::to_string(++ItemsPicked));
    // With four modifications, the fourth part gets here with a count of 4 and completes the kart.
    if (ItemsPicked >= std::ssize(Modification)) TurnOffObs();
    if (auto* effects = object().Get<PlayFX>()) effects->PickUpPartFX();
    OnPartEquiped.Fire();
    other.object().SetActive(false);
}

void EquipeKartParts::CheckPart() {
    if (CurrentPartName.empty()) return LogWarning("CheckPart called but CurrentPartName is empty.");
    if (Modification.empty()) return LogWarning("No modifications configured.");
    const auto entry = std::ranges::find(Modification, CurrentPartName, &PartsToEquipe::partName);
    if (entry == Modification.end())
        return LogWarning("No PartsToEquipe entry found for part name: {}", CurrentPartName);

    SetAllActive(entry->NewParts, true);
    if (entry->PartIcon) SetActive(entry->PartIcon->object().Child(0), true);
    SetAllActive(entry->OldParts, false);
    Log("Equipped part: {}", CurrentPartName);
}

void EquipeKartParts::ReplaceWheels() {
    if (!controller) return;
    if (CurrentPartName == "frontwheels") {
        Mount(controller->frontRightWheel, NewPart(kFrontWheels, 0));
        Mount(controller->frontLeftWheel, NewPart(kFrontWheels, 1));
    } else if (CurrentPartName == "backwheels") {
        // The new back parts are holders, and the controller needs the wheel inside, hence the
        // first child. A missing holder passes through FirstChild as null and ends in Mount's
        // warning.
        Mount(controller->backRightWheel, FirstChild(NewPart(kBackWheels, 0)));
        Mount(controller->backLeftWheel, FirstChild(NewPart(kBackWheels, 1)));
    }
}

SceneObject* EquipeKartParts::NewPart(std::size_t modification, std::size_t index) const {
    // Either index may lie past a list that is set up shorter; null lets Mount report it instead
    // of reading out of range.
    if (modification >= Modification.size() || index >= Modification[modification].NewParts.size()) return nullptr;
    return Modification[modification].NewParts[index].Get();
}

void EquipeKartParts::TurnOffObs() {
    SetAllActive(StartObs, false);
    SetActive(WarningVideoPortal, true);
    SetAllActive({KartSideViewPortal, KartSideViewCamera, CollectedItemsPanel}, false);
    if (MapSource) MapSource->sprite = NewMap;
    if (MiniMapFlag) MiniMapFlag->flag = true;
    OnAllPartsEquiped.Fire();
    Log("All parts equipped");
}

}  // namespace tk::race
