#pragma once

#include "bodytracking/outputs/avatars/Avatar.h"

namespace tk::scenes {

/// A friendly child in dungarees, with fingers, 1.75 units tall and facing +z. Its avatar has no puppets yet.
body::Avatar& AddCharacter(Scene& scene, std::string name);
/// Puts it, or a wooden puppet, on the ground at that place, and keeps its feet there.
void Stand(SceneObject& figure, Transform& leftFoot, Transform& rightFoot, Vec3 position, float scale = 1);
void Stand(body::Avatar& character, Vec3 position, float scale = 1);
/// Holds its forearms up, for scenes in which only the hands are tracked.
void HoldHandsUp(body::Avatar& character);
/// For a character that copies nobody.
void Wave(body::Avatar& character);

}  // namespace tk::scenes
