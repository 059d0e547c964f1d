/*
 * Links the zones on the track, the room and the racer's alert. While the kart stays in a zone,
 * SendIndex reports the obstacle to the room and points the alert at it. A spectator's removal
 * event deactivates the obstacle, which in turn silences SendIndex and makes the alert show all
 * clear.
 */
#include "spectator/alerts/ObstacleZones.h"

#include "platform/physics/Collider.h"
#include "race/protocol/RaceProperties.h"
#include "spectator/alerts/Obsticles.h"

namespace tk::spectator {

// Only spectators clear obstacles; the room stamps the sender, and its type is the one it joined with.
void ObsticlesList::OnEvent(const RoomEvent& event) {
    const auto removed = event.As<race::ObstacleRemoved>();
    const RoomPlayer* sender = removed ? Room().FindPlayer(event.sender) : nullptr;
    const bool cleared = sender && race::IsSpectator(*sender) && removed->removed;
    SceneObject* obstacle = cleared ? EntryAt(PotentialObsticles, removed->index) : nullptr;
    if (!obstacle) return;
    obstacle->SetActive(false);
    IsObstacleRemoved = false;
}

void ObsTrigger::SendIndex(int index) {
    SceneObject* obstacle =
        ObsticlesList::Instance ? EntryAt(ObsticlesList::Instance->PotentialObsticles, index) : nullptr;
    // A cleared obstacle is no longer reported, even with the kart still in its zone.
    if (!obstacle || !obstacle->IsActiveSelf()) return;
    Room().Raise(race::ObstacleReached{index});
    SetActive(ObsVisualObject, true);
    InZoon = true;
    if (Obsticles* alert = Obsticles::Instacne.Get()) {
        alert->index = index;
        alert->Active = true;
        alert->currentObject = obstacle;
    }
}

void ObsTrigger::OnTriggerStay(Collider& other) {
    if (other.HasTag("kart")) SendIndex(ObjectIndex);
}

void ObsTrigger::OnTriggerExit(Collider& other) {
    if (!other.HasTag("kart")) return;
    InZoon = false;
    // The alert keeps its `currentObject`, so it goes on measuring the distance and can still show
    // all clear.
    if (Obsticles::Instacne) Obsticles::Instacne->Active = false;
    SetActive(CameraObj, true);
}

}  // namespace tk::spectator
