#pragma once

#include "carcontroller/KestrineCarController.h"

namespace tk::scenes {

/// Tobble's open car, facing +z with its wheels on the ground at `position`. Its object also holds the light, sound
/// and friction controllers and the InputActions.
Kestrine::KestrineCarController& AddRoadster(Scene& scene, Vec3 position);

}  // namespace tk::scenes
