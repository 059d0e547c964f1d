/*
 * Fades a kart and its name by their distance, seen from above, to the line between the camera and
 * the local kart.
 */
#include "scenes/race/MakesWay.h"

#include "race/flow/GameManager.h"

namespace tk::scenes {

void MakesWay::LateUpdate() {
    const Camera* camera = Camera::Main();
    if (!camera || !race::GameManager::instance) return;
    const Vec3 eye = camera->transform().Position(), here = transform().Position();
    const Vec3 sight = ProjectOnPlane(race::GameManager::instance->LocalKart->transform().Position() - eye, kUp);
    const Vec3 fromEye = ProjectOnPlane(here - eye, kUp);
    const float clearance = Distance(fromEye, sight * Clamp01(Dot(fromEye, sight) / LengthSquared(sight)));

    Material& paint = model->OwnMaterial();
    // At a clearance of 2.4 this is 1.2 / 2.4 = 0.5. The floor of 0.15 keeps a faint ghost in
    // sight.
    paint.color.a = std::max(InverseLerp(1.2f, 3.6f, clearance), 0.15f);
    paint.blend = paint.color.a < 1 ? Blend::Alpha : Blend::Opaque;
    if (nameLabel) nameLabel->color.a = InverseLerp(3, 4.5f, clearance) * InverseLerp(7, 10, Length(fromEye));
}

}  // namespace tk::scenes
