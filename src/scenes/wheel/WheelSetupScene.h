#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

/// Where a grown-up tries a racing wheel out, with the steering displays and the input diagnostics.
void BuildWheelSetup(Scene& scene);

}  // namespace tk::scenes
