#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

/// What every body-tracking scene needs before anything else: the main component, unless an earlier scene has left
/// one, and the settings menu with its `Settings` button. Returns the menu's second window, for the scene's own notes.
SceneObject& AddBodyTrackingBase(Scene& scene);

}  // namespace tk::scenes
