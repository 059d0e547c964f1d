#pragma once

#include "scenes/look/ArRoom.h"

/// What every scene that stands on the printed picture shows to guide the child's aim.
namespace tk::scenes {

/// Asks for the picture until it is found, and again whenever it is lost.
void AddPicturePrompts(SceneObject& parent, const ArRoom& room);

/// The ring in the middle of the screen.
void AddCrossHair(SceneObject& canvas);

/// Arrowheads that repeat along a strip or a line.
MaterialPtr ArrowMaterial(Color color);

}  // namespace tk::scenes
