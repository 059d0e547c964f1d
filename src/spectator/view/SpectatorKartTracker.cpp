#include "spectator/view/SpectatorKartTracker.h"

#include "race/protocol/RaceProperties.h"

namespace tk::spectator {

void SpectatorKartTracker::ZoomOutView(bool) {
    if (ARCameraObject) {
        ARCameraObject->transform.SetLocalPosition(CameraDefaultPos);
        ARCameraObject->transform.SetLocalRotation({});
    }
    if (Env) Env->transform.SetLocalPosition(EnvDefaultPos);
}

void SpectatorKartTracker::resetObject() {
    if (ARCameraObject) ARCameraObject->transform.SetLocalPosition(CameraDefaultPos);
    if (Env) Env->transform.SetLocalEuler(EnvDefaultRot);
}

void SpectatorKartTracker::Start() {
    if (AR && ARCameraObject) CameraDefaultPos = ARCameraObject->transform.LocalPosition();
}

// The room stamps who sent a pose; the name in it is only the sender's word. So each racing member has one kart,
// however it names itself, and a spectator none, whatever it writes about itself later.
void SpectatorKartTracker::OnEvent(const RoomEvent& event) {
    const auto pose = event.As<race::KartPose>();
    if (!pose || pose->playerName.empty() || !kartTemplate) return;
    const RoomPlayer* racer = Room().FindPlayer(event.sender);
    if (!racer || !race::IsRacer(*racer)) return;
    const auto [entry, isNew] = trackedKarts.try_emplace(racer->actor);
    Ref<race::ARKartFollower>& follower = entry->second;
    if (isNew) follower = scene().Instantiate(kartTemplate).Get<race::ARKartFollower>();
    if (follower) follower->SetTransform(pose->position, pose->rotation, race::ShownName(*racer, pose->playerName));
}

void SpectatorKartTracker::OnPlayerLeft(const RoomPlayer& player) {
    if (!trackedKarts.contains(player.actor)) return;
    leftBehind.push_back(player.actor);
    for (; leftBehind.size() > kMaxKartsLeftBehind; leftBehind.pop_front()) {
        const auto gone = trackedKarts.find(leftBehind.front());
        if (gone == trackedKarts.end()) continue;
        if (gone->second) gone->second->object().Destroy();
        trackedKarts.erase(gone);
    }
}

// A root that carries the camera turns the viewer about the track, which then seems to turn the other way.
void SpectatorKartTracker::TurnEnv(float degrees) {
    if (!Env) return;
    const bool carriesViewer = ARCameraObject && ARCameraObject->IsWithin(*Env);
    Env->transform.Rotate({0, carriesViewer ? -degrees : degrees, 0});
}

void SpectatorKartTracker::RaiseCamera(float distance) {
    if (!ARCameraObject) return;
    Transform& camera = ARCameraObject->transform;
    camera.SetPosition(camera.Position() + camera.Up() * distance);
}

}  // namespace tk::spectator
