#include "spectator/placement/Diagnostics.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace tk::spectator {

void ARHealthCheck::Awake() {
    // Camera::Main knows only the cameras that have been enabled, which comes after all have woken.
    const SceneObject* tagged = scene().FindByTag("MainCamera");
    Camera* camera = tagged ? tagged->Get<Camera>() : nullptr;
    if (!camera) return;
    camera->rendererIndex = rendererIndex;
    camera->postProcessing = false;
    Log("[ARHealthCheck] Forced renderer index {}.", rendererIndex);
}

void ARTouchRaycast::Update() {
    if (!arCamera) arCamera = Camera::Main();
    if (!arCamera || !Input::Current().PointerPressed()) return;
    const Ray ray = arCamera->ScreenPointToRay(Input::Current().PointerPosition());
    if (const auto hit = Raycast(ray, kUnlimited, interactableLayer)) Log("Hit: {}", hit->collider->object().name);
}

}  // namespace tk::spectator
