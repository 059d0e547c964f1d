/*
 * Places objects by the camera in LateUpdate, after the frame's ordinary updates.
 */
#include "race/helpers/CameraFollowers.h"

namespace tk::race {

void LookAtCamera::OnEnable() {
    const Camera* camera = Camera::Main();
    at = camera ? &camera->transform() : nullptr;
}

void LookAtCamera::LateUpdate() {
    if (!at) OnEnable();  // The camera may be enabled after this component.
    if (!at) return;
    transform().LookAt(at->Position());
    // LookAt turns the front to the camera; the half turn brings the back there.
    transform().Rotate({0, 180, 0});
}

void ARAlwaysInView::LateUpdate() {
    if (!arCamera) return;
    const Pose eye = arCamera->transform().GetPose();
    const Vec3 position =
        Lerp(transform().Position(), eye * Vec3{0, heightOffset, distanceFromCamera}, followSpeed * FrameTime());
    // Looks along the line from the eye through the object, away from the camera.
    transform().SetPose({position, Quat::LookRotation(position - eye.position)});
}

}  // namespace tk::race
