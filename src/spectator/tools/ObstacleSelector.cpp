/*
 * Turns a touched object into the coordinator's current obstacle, or into a pop-up of the egglet
 * and truck hunts. On a press, ARLookAtObsticle casts a ray and reads the tag of what it hits.
 * Arrive then writes the obstacle and gesture into the shared RemoveObsticlesAR instance, where
 * SimpleGestureRecognizer compares them with the next stroke. OnTriggerExit clears that state
 * again.
 */
#include "spectator/tools/ObstacleSelector.h"

#include "platform/ui/Interface.h"
#include "spectator/alerts/ObstacleZones.h"
#include "spectator/obstacles/RemoveObsticlesAR.h"

namespace tk::spectator {
namespace {

constexpr int kEggletPopUp = 5;

// The position in the table is the gesture's number, so the order must match the first five values
// of Gesture: "rightGes" gives 3, which is SwipeRight.
std::optional<int> GestureTagged(std::string_view tag) {
    constexpr std::string_view kTags[] = {"tap", "up", "down", "rightGes", "LeftGes"};
    const auto* found = std::ranges::find(kTags, tag);
    return found == std::end(kTags) ? std::nullopt : std::optional<int>(found - kTags);
}

}  // namespace

void ObstacleSelector::RemoveUniqueObs(int obstacle) {
    if (!RemoveObsticlesAR::Instance) return;
    // Without a gesture, Arrive leaves GesIndex as it was. The check above is needed because
    // Arrive dereferences the coordinator.
    Arrive(obstacle, std::nullopt);
    RemoveObsticlesAR::Instance->AutoFillBar = true;
}

void ObstacleSelector::FindEggletButton() {
    if (RemoveObsticlesAR::Instance) SetActive(RemoveObsticlesAR::Instance->Egglet, true);
}

std::optional<RayHit> ObstacleSelector::CastThrough(Vec2 screenPoint, float distance) {
    // The lookup is repeated on later calls for as long as there is no camera.
    if (!arCamera) arCamera = Camera::Main();
    if (!arCamera) return std::nullopt;
    return Raycast(arCamera->ScreenPointToRay(screenPoint), distance, interactableLayer);
}

void ObstacleSelector::AdvanceHunts(const SceneObject& chosen, int uniqueIndex) {
    const RemoveObsticlesAR* coordinator = RemoveObsticlesAR::Instance.Get();
    if (!coordinator) return;
    if (chosen.tag == "egg") SetActive(coordinator->EggletFoundPopUp, true);
    if (chosen.tag == "truckobs") SetActive(coordinator->FindTruckPopUp, true);
    if (chosen.tag == "truck") SetActive(coordinator->TruckPopUp, true);

    const auto* obstacle = chosen.Get<ARObsticles>();
    if (chosen.tag != "unique" || !obstacle) return;
    // Unique is set by CollectEggletFor. Until then the obstacle only shows the egglet pop-up and
    // is remembered for the hunt.
    if (obstacle->Unique) return RemoveUniqueObs(obstacle->Index);
    SetActive(EntryAt(coordinator->ObsticleTypePopUp, kEggletPopUp), true);
    TempUniqueIndex = uniqueIndex;
}

void ObstacleSelector::CollectEggletFor(int obstacle) {
    const RemoveObsticlesAR* coordinator = RemoveObsticlesAR::Instance.Get();
    if (!coordinator) return;
    SetActive(coordinator->Egglet, false);
    SetActive(coordinator->EggletFoundPopUp, false);
    SetActive(coordinator->EggletCollectedPopUp, true);
    if (ARObsticles* copy = coordinator->ObstacleAt(obstacle)) copy->Unique = true;
}

// The coordinator must exist, while ObsticlesList is optional.
void ObstacleSelector::Arrive(int obstacle, std::optional<int> gesture) {
    RemoveObsticlesAR& coordinator = *RemoveObsticlesAR::Instance;
    coordinator.ShowFillerPanel(true);
    coordinator.InZoonNow = true;
    coordinator.obsIndex = obstacle;
    coordinator.GesIndex = gesture.value_or(coordinator.GesIndex);
    if (ObsticlesList::Instance) ObsticlesList::Instance->ObstacleIndex = obstacle;
}

void ARLookAtObsticle::Update() {
    const Input& input = Input::Current();
    // A press on a control is ignored, so that a button doesn't also choose the obstacle behind
    // it.
    if (!input.PointerPressed() || IsOverControl(input.PointerPosition())) return;
    const auto hit = CastThrough(input.PointerPosition(), kUnlimited);
    if (!hit) return;
    const SceneObject& touched = hit->collider->object();
    Log("Hit: {}, tag : {}", touched.name, touched.tag);

    const auto* obstacle = touched.Get<ARObsticles>();
    const auto gesture = GestureTagged(touched.tag);
    if (gesture && obstacle && RemoveObsticlesAR::Instance) {
        SetActive(EntryAt(RemoveObsticlesAR::Instance->ObsticleTypePopUp, *gesture), true);
        Arrive(obstacle->Index, gesture);
        Log("try to remove obstacle {}", *gesture);
    }
    // The 0 for an object without ARObsticles is never stored, since AdvanceHunts returns before
    // that.
    AdvanceHunts(touched, obstacle ? obstacle->Index : 0);
}

void ARLookAtObsticle::OnTriggerExit(Collider& other) {
    const auto gesture = GestureTagged(other.object().tag);
    RemoveObsticlesAR* coordinator = RemoveObsticlesAR::Instance.Get();
    if (!gesture || !coordinator) return;
    coordinator->ShowFillerPanel(false);
    SetActive(EntryAt(coordinator->ObsticleTypePopUp, *gesture), false);
    coordinator->IsObstacleRemoved = coordinator->InZoonNow = false;
    // Index 0 is also the number of a tap, so it can't mean "no gesture". InZoonNow has to be
    // false as well, or the next tap would match.
    coordinator->obsIndex = coordinator->GesIndex = 0;
}

}  // namespace tk::spectator
