#pragma once

#include "scenes/look/Model.h"
#include "spectator/obstacles/WorkerBot.h"

namespace tk::scenes {

/// One unit long, with its grip at the origin and its head up along y, flat in the x-y plane.
Model ToolModel(spectator::ToolType tool);
/// The same as an icon.
Sprite ToolPicture(spectator::ToolType tool);
/// As a child would read it.
const char* ToolWord(spectator::ToolType tool);

}  // namespace tk::scenes
