#include "spectator/view/SpectatorKartTracker.h"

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

void SpectatorKartTracker::OnEvent(const RoomEvent& event) {
    const auto pose = event.As<race::KartPose>();
    if (!pose || pose->playerName.empty() || !kartTemplate) return;
    const Ref<race::ARKartFollower>& follower = FollowerFor(pose->playerName, event.sender);
    if (follower) follower->SetTransform(pose->position, pose->rotation, pose->playerName);
}

Ref<race::ARKartFollower>& SpectatorKartTracker::FollowerFor(const std::string& name, int sender) {
    if (const auto known = trackedKarts.find(name); known != trackedKarts.end()) return known->second;
    std::string& earlier = namesBySender[sender];
    auto moved = trackedKarts.extract(earlier);
    earlier = name;
    if (!moved) return trackedKarts[name] = scene().Instantiate(kartTemplate).Get<race::ARKartFollower>();
    moved.key() = name;
    return trackedKarts.insert(std::move(moved)).position->second;
}

void SpectatorKartTracker::TurnEnv(float degrees) {
    if (Env) Env->transform.Rotate({0, degrees, 0});
}

void SpectatorKartTracker::RaiseCamera(float distance) {
    if (!ARCameraObject) return;
    Transform& camera = ARCameraObject->transform;
    camera.SetPosition(camera.Position() + camera.Up() * distance);
}

}  // namespace tk::spectator
