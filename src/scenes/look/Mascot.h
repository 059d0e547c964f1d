#pragma once

#include "platform/scene/SceneObject.h"

namespace tk::scenes {

/// The joints of Tobble, the game's round little fox. He faces +z, is 1.25 units tall, and sits or stands on y = 0.
/// Every joint rests at the identity rotation; the arms hang along -y.
struct Mascot {
    SceneObject& root;
    SceneObject &body, &head, &eyes, &leftArm, &rightArm, &tail;
};

Mascot AddMascot(SceneObject& parent, Vec3 position = {}, Vec3 euler = {});

/// Has him breathe, blink, wag and wave, for scenes in which he only keeps company.
void MakeLively(const Mascot& mascot);

}  // namespace tk::scenes
