#pragma once

#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace tk {

/// The pictures and words on the scene's screen canvases that lie exactly over a copy of themselves (of the same name,
/// kind, colour and picture or words), which hides the copy beneath: one line for each.
std::vector<std::string> PicturesOverTheirTwins(const Scene& scene);

}  // namespace tk
