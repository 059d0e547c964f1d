/*
 * Three independent camera helpers. Triggers on the track start a routine that eases the follow
 * camera's height over five seconds. A scaler rebuilds its camera's matrices late in each frame,
 * and a cinematic plays spline cameras in list order.
 */
#include "race/track/TrackCameras.h"

#include "platform/physics/Collider.h"
#include "race/flow/GameManager.h"

namespace tk::race {

void CameraManager::Start() {
    transposer = vcam;
    if (!transposer) return LogError("[CameraManager] The follow camera is missing.");
    // The height set in the scene is the normal one, which several triggers in the table below
    // return to.
    refAngle = transposer->followOffset.y;
}

void CameraManager::OnTriggerEnter(Collider& other) {
    if (!transposer || !other.HasTag("cameraCollider")) return;
    // Built on each call because some entries hold `refAngle`, known only after Start.
    const std::pair<std::string_view, float> heights[] = {
        {"ColliderEnter", 3},     {"ColliderTunnel1", refAngle}, {"ColliderTunnel2", 0},     {"ColliderExit", refAngle},
        {"ColliderHill1", 0.35f}, {"ColliderHill2", 2},          {"ColliderHill3", refAngle}};
    const std::string& name = other.object().name;
    if (name == "ColliderEnter") Log("enter tunnel ");
    for (const auto& [trigger, height] : heights) {
        if (name == trigger) StartRoutine(AdjustCameraY(height));
    }
}

Routine CameraManager::AdjustCameraY(float newY) {
    constexpr float kSeconds = 5;
    const float startY = transposer->followOffset.y;
    for (float elapsed = 0; elapsed < kSeconds;) {
        elapsed += FrameTime();
        transposer->followOffset.y = Lerp(transposer->followOffset.y, newY, elapsed / kSeconds);
        co_await NextFrame();
    }
    Log("camera :  offset = {} ; transposer = {} ; new Y = {} ;  ", startY, transposer->followOffset.y, newY);
}

void CameraScaler::LateUpdate() {
    if (!cam) return;
    // Cleared first, so that turning the scaling off leaves nothing over from the previous frame.
    cam->worldToCameraOverride.reset();
    cam->cullingOverride.reset();
    // A scale of 1 changes nothing and 0 would divide by zero; 0.3 enlarges about 3.33 times.
    if (!applyScale || scale == 1 || scale == 0) return;
    cam->worldToCameraOverride = cam->WorldToCamera() * Mat4::Scaling(kOne / scale);
    cam->cullingOverride = cam->Projection() * cam->WorldToCamera();
}

void CinematicManager::Start() {
    gameManager = object().Get<GameManager>();
    for (const auto& camera : cameras) {
        if (!camera) {
            Log("camera null");
            continue;
        }
        Log("camera : {}", camera->name);
        // A camera without a spline is not part of the ride, but is still switched off below.
        if (auto* spline = camera->Get<SplineAnimator>()) splines.emplace_back(spline);
    }
    SetAllActive(cameras, false);
    if (!splines.empty()) StartRoutine(Ride());
}

Routine CinematicManager::Ride() {
    for (std::size_t i = 0; i < splines.size(); ++i) {
        const bool isLast = i + 1 == splines.size();
        splines[i]->object().SetActive(true);
        splines[i]->Restart(true);
        // The spline's own progress ends the wait, so there is no separate duration to keep in
        // step.
        while (splines[i]->NormalizedTime() < 1) {
            if (isLast) Log("last spline not finished");
            co_await NextFrame();
        }
        // The last camera stays on, so a view remains when the ride ends.
        if (!isLast) splines[i]->object().SetActive(false);
    }
    Log("last spline finished");
}

}  // namespace tk::race
