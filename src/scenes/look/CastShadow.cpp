/*
 * Keeps a blob on the ground below an object by casting a ray straight down in LateUpdate, once
 * the frame's updates have moved the caster. With nothing below, the blob is hidden.
 */
#include "scenes/look/CastShadow.h"

#include "platform/physics/Physics.h"
#include "scenes/look/Effects.h"

namespace tk::scenes {
namespace {

/// Clears rugs and road markings, which have no colliders of their own.
constexpr float kLift = 0.03f;

class CastShadow : public Component {
public:
    Ref<SceneObject> blob;

private:
    void LateUpdate() override {
        // Without the ignored body the ray, which starts inside the caster, could hit the caster
        // itself.
        const Physics::Search search{.triggers = Triggers::Ignore, .ignored = object().Get<RigidBody>()};
        const auto ground = Physics::Current().Cast({transform().Position(), -kUp}, kUnlimited, search);
        blob->SetActive(ground.has_value());
        if (!ground) return;
        const Vec3 heading = ProjectOnPlane(transform().Forward(), ground->normal);
        // The blob looks into the ground with its y axis along the heading, which is why
        // halfSize.y is the length and halfSize.x the width.
        blob->transform.SetPose({ground->point + kUp * kLift, Quat::LookRotation(-ground->normal, heading)});
    }
};

}  // namespace

void AddCastShadow(SceneObject& caster, Vec2 halfSize) {
    SceneObject& blob = AddBlobShadow(caster, 1);
    blob.transform.SetLocalScale({halfSize.x, halfSize.y, 1});
    caster.Add<CastShadow>().blob = blob;
}

}  // namespace tk::scenes
