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

/// A member speaks only for its own kart, so a flood of poses under made-up names makes no karts.
void SpectatorKartTracker::OnEvent(const RoomEvent& event) {
    const auto pose = event.As<race::KartPose>();
    if (!pose || pose->playerName.empty() || !kartTemplate) return;
    const RoomPlayer* racer = Room().FindPlayer(event.sender);
    if (!racer || !race::IsRacer(*racer) || racer->Property(race::PROP_PLAYER_NAME) != Value(pose->playerName)) return;
    const auto [entry, isNew] = trackedKarts.try_emplace(pose->playerName);
    Ref<race::ARKartFollower>& follower = entry->second;
    if (isNew) follower = scene().Instantiate(kartTemplate).Get<race::ARKartFollower>();
    if (follower) follower->SetTransform(pose->position, pose->rotation, pose->playerName);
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
