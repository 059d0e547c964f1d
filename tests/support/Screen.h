#pragma once

#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace tk {

/// The pictures and words on the scene's screen canvases that lie exactly over a copy of themselves (of the same name,
/// kind, colour and picture or words), which hides the copy beneath: one line for each.
std::vector<std::string> PicturesOverTheirTwins(const Scene& scene);

/// The models of the scene, up to the size of a grandstand, of which a piece lies where it cannot be seen from any side
/// (inside another piece, or exactly under one): one line for each.
std::vector<std::string> ModelsWithHiddenPieces(const Scene& scene, Inactive inactive = Inactive::Skip);

}  // namespace tk
