#pragma once

#include "bodytracking/outputs/puppets/HandPuppet.h"
#include "bodytracking/outputs/puppets/PosePuppet.h"

/// The rigs that the landmarks turn: an artist's wooden figure and its hands. None has a provider yet.
namespace tk::scenes {

body::PosePuppet& AddWoodenBody(Scene& scene);
/// Its object is where the wrist is.
body::HandPuppet& AddWoodenHand(Scene& scene, body::Handedness side);
/// Plain hands, for a body whose own are not tracked.
void AddMittens(const body::PosePuppet& puppet);
void Stand(body::PosePuppet& puppet, Vec3 position, float scale);
/// The same figure in stone, with the same names and no puppet.
SceneObject& AddStatue(Scene& scene);

}  // namespace tk::scenes
