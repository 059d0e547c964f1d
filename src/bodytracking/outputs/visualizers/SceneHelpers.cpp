#include "bodytracking/outputs/visualizers/SceneHelpers.h"

#include "platform/render/Camera.h"

namespace tk::body {
namespace {

void CopyPose(const SceneObject& from, SceneObject& intoTree) {
    if (SceneObject* twin = intoTree.name == from.name ? &intoTree : intoTree.FindChild(from.name)) {
        twin->transform.SetLocalPosition(from.transform.LocalPosition());
        twin->transform.SetLocalRotation(from.transform.LocalRotation());
    }
    for (const SceneObject* child : from.Children()) CopyPose(*child, intoTree);
}

}  // namespace

void SimpleLookAtCamera::OnEnable() {
    if (const Camera* camera = Camera::Main()) at = camera->transform();
}

void SimpleLookAtCamera::LateUpdate() {
    if (at) transform().LookAt(at->Position());
}

void CopyPoseHelper::OnValidate() {
    if (!std::exchange(copy, false)) return;
    CopyPose(source->object(), destination->object());
    Log("Copied pose.");
}

void CopyScreenTransform::LateUpdate() {
    destination->SetSizeDelta(source->SizeDelta());
    destinationImage->uvRect = sourceImage->uvRect;
    destination->transform().SetLocalRotation(source->transform().LocalRotation());
}

}  // namespace tk::body
