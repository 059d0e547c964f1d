#pragma once

#include "platform/render/Camera.h"
#include "scenes/look/Model.h"

namespace tk::scenes {

/// The scene's main camera, at `position` and looking at `target`.
Camera& AddMainCamera(Scene& scene, Vec3 position, Vec3 target, float fieldOfView = 50);
/// Has a lens frame its scene as the display is laid out, and lose none of its sides on a narrower screen.
void FrameLikeTheDisplay(Camera& lens);

/// Clouds around the horizon; the sky's "_Rotation" turns them.
void AddClouds();

// Each stands on y = 0 and is cheap enough to be added by the hundred.

/// About 4 units tall.
Model RoundTree(Color crown);
/// About 5 units tall.
Model PineTree(Color needles);
/// About 1 unit tall.
Model Bush(Color leaves);
/// About half a unit tall.
Model Flower(Color petals);
/// A dome one unit high and two across, to be scaled.
Model Hill(Color grass);

/// Grass out to the horizon with hills, trees and flowers, which leave `clearRadius` around the origin free.
SceneObject& AddMeadow(Scene& scene, float clearRadius);

}  // namespace tk::scenes
