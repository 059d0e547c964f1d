#pragma once

#include "platform/render/ParticleSystem.h"

namespace tk::scenes {

/// White pictures to tint, shared by a device's scenes.
Sprite GlowSprite();
Sprite DotSprite();
Sprite StarSprite();
Sprite BubbleSprite();

/// A soft dark patch that lies on the parent's ground plane.
SceneObject& AddBlobShadow(SceneObject& parent, float radius, Vec3 position = {});

// Each effect is a new child, sized for a thing one unit across: scale its object for anything else.

/// One burst of stars for each Play.
ParticleSystem& AddSparkles(SceneObject& parent, Color color, Vec3 position = {});
/// One cloud of dust for each Play.
ParticleSystem& AddPuff(SceneObject& parent, Color color, Vec3 position = {});
/// Stars that twinkle for as long as the object is active.
ParticleSystem& AddTwinkle(SceneObject& parent, Color color, Vec3 position = {});
/// Rises for as long as the object is active.
ParticleSystem& AddSmoke(SceneObject& parent, Color color, Vec3 position = {});
/// Rains for as long as the object is active.
ParticleSystem& AddConfetti(SceneObject& parent, Vec3 position = {});

}  // namespace tk::scenes
