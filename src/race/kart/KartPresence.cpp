/*
 * Puts the local kart on the grid and shares its pose with the room. KartSpawner moves the scene
 * kart to its spawn point and claims its network view. While that view is owned, KartTransformSync
 * raises a KartPose every frame under the player's name. ARKartFollower stores the poses given to
 * SetTransform and closes in on them in FixedUpdate.
 */
#include "race/kart/KartPresence.h"

#include "platform/render/Camera.h"
#include "platform/room/RoomClient.h"
#include "race/protocol/RaceEvents.h"
#include "race/protocol/RaceProperties.h"

namespace tk::race {

void KartSpawner::Start() {
    // Actor 3 gets spawnPoints[2]; an actor number of 0 or less falls back to the first point.
    auto index = static_cast<std::size_t>(std::max(Room().LocalActor() - 1, 0));
    if (index >= spawnPoints.size()) {
        LogWarning("Not enough spawn points. Using last available.");
        // With an empty list this wraps to a huge index, so the empty() test below must stay ahead
        // of the indexing.
        index = spawnPoints.size() - 1;
    }
    if (spawnPoints.empty() || !spawnPoints[index] || !TryUseSceneKart(*spawnPoints[index])) {
        LogError("Failed to set up the local kart. It must exist in the scene, with a network view.");
    }
}

bool KartSpawner::TryUseSceneKart(const Transform& spawnPoint) {
    if (!LocalKart) {
        Log("LocalKart reference not set.");
        return false;
    }
    LocalKart->transform.SetPose(spawnPoint.GetPose());
    auto* view = LocalKart->Child(0) ? LocalKart->Child(0)->Get<NetworkView>() : nullptr;
    if (!view) {
        LogError("The scene kart has no network view.");
        return false;
    }
    // A view that already has an ID is kept only if this player owns it; otherwise the kart is
    // switched off and the set-up fails.
    if (view->Id() != 0) {
        if (view->IsMine()) return true;
        Log("Scene kart is not mine. Destroying it.");
        LocalKart->SetActive(false);
        return false;
    }
    if (!view->AllocateId()) {
        LogError("Failed to allocate view ID for scene kart.");
        return false;
    }
    view->TransferOwnership(Room().LocalActor());
    LocalKart->SetActive(true);
    Log("Assigned viewID and ownership to scene kart.");
    return true;
}

void KartTransformSync::Start() {
    view = object().GetInParents<NetworkView>();
    myPlayerName = Room().LocalPlayer().Property(PROP_PLAYER_NAME).As<std::string>().value_or("");
}

void KartTransformSync::Update() {
    // The name is read once, in Start; if it is empty then, this component never sends a pose.
    if (!view || !view->IsMine() || myPlayerName.empty()) return;
    Room().Raise(KartPose{myPlayerName, transform().Position(), transform().Rotation()});
}

void ARKartFollower::SetTransform(Vec3 pos, Quat rot, const std::string& PlayerName) {
    Name = PlayerName;
    receivedPosition = pos + kUp * OffSetY_AR;
    receivedRotation = rot;
    if (playerNameText) playerNameText->text = Name;
}

void ARKartFollower::FixedUpdate() {
    // A share of the remaining gap, not a fixed step: a frame time of 0.02 gives 0.2, so a gap of
    // 1 shrinks to 0.8, then 0.64.
    const float share = FrameTime() * 10;
    transform().SetPosition(Lerp(transform().Position(), receivedPosition, share));
    transform().SetRotation(Slerp(transform().Rotation(), receivedRotation, share));
    const Camera* camera = Camera::Main();
    if (!playerNameText || !camera) return;
    Transform& label = playerNameText->transform();
    label.SetRotation(Quat::LookRotation(label.Position() - camera->transform().Position()));
}

}  // namespace tk::race
