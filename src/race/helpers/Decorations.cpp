/*
 * Small components that move, turn or scale scenery every frame, or set up its material once.
 */
#include "race/helpers/Decorations.h"

#include "platform/render/Stage.h"

namespace tk::race {

void RotateSky::Update() { SceneEnvironment().skyMaterial->SetFloat("_Rotation", Time() * speed); }

void ParticleScaling::Update() {
    if (const Transform* parent = transform().Parent()) transform().SetLocalScale(parent->LocalScale());
}

// Measured from the start position, so the bobbing never drifts away.
void Egglets_Jump::Update() { transform().SetPosition(startPos + kUp * (amplitude * std::sin(Time() * frequency))); }

void RotationObject::Update() {
    if (particle) particle->transform.Rotate({0, 0, speed});
    // This override replaces the base update, so the bobbing has to be called.
    Egglets_Jump::Update();
}

void SeparatorMove::Start() {
    if (leftSeparator) leftStart = leftSeparator->Position();
    if (rightSeparator) rightStart = rightSeparator->Position();
}

void SeparatorMove::Update() {
    const auto slide = [&](const Ref<Transform>& half, Vec3 target) {
        // Covers a share of the remaining way: at 0.02 s and speed 5, a tenth per frame, so it
        // slows towards the end.
        if (half) half->SetPosition(Lerp(half->Position(), target, FrameTime() * moveSpeed));
    };
    const Vec3 push = isPushed ? kRight * pushDistance : Vec3{};
    slide(leftSeparator, leftStart - push);
    slide(rightSeparator, rightStart + push);
}

void TextureArrayIndex::Start() {
    rend = object().Get<Renderer>();
    if (!rend) return;
    // Must be a reference; a copy would leave the renderer unchanged.
    auto& mpb = rend->propertyBlock;
    mpb["_TextureIndex"] = static_cast<float>(index);
}

}  // namespace tk::race
