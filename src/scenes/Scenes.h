#pragma once

#include <vector>

#include "platform/device/Device.h"

namespace tk::scenes {

/// Every scene of the app, the menu first.
const std::vector<SceneEntry>& AllScenes();

}  // namespace tk::scenes
