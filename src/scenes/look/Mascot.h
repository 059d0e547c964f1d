#pragma once

#include "scenes/look/Model.h"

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

/// The same in one piece, waving.
Model MascotModel();

/// One of Tobble's friends: an egg with a face, one unit tall, who stands on y = 0 and looks along +z.
Model EggletModel(Color shell, int sides = 12);

}  // namespace tk::scenes
