#pragma once

#include "platform/render/Camera.h"
#include "scenes/look/Ui.h"

/// The place in which the figures stand. They face +z, so the camera looks back along that axis and has +x on its left.
namespace tk::scenes {

/// A camera that keeps `halfWidth` units either side of x = 0 in view on any screen, and the meadow behind.
Camera& AddPlayground(Scene& scene, float eyeHeight, float halfWidth);
/// A round, low stage whose top is at y = 0.
SceneObject& AddStage(Scene& scene, Vec3 position, float radius, Color color);
/// The scene's canvas with `Home`, `Back` to the choice of body scenes, and a title.
SceneObject& AddBodyHud(Scene& scene, std::string title);

}  // namespace tk::scenes
