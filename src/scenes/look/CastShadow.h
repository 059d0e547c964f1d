#pragma once

#include "platform/scene/SceneObject.h"

namespace tk::scenes {

/// A blob shadow that stays on whatever solid thing lies beneath `caster`, however that jumps or tumbles.
/// `halfSize` runs along the caster's heading: x across it, y along it.
void AddCastShadow(SceneObject& caster, Vec2 halfSize);

}  // namespace tk::scenes
