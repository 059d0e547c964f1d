#pragma once

#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace tk::test {

/// What a child would see as broken on the screen canvases of `scene`, one line each: words too small to read, or in
/// a box lower than one line of them; a picture stretched out of its proportions, or given a box of others; and a
/// plate, label or picture that stands mostly off the plate it is drawn on. Empty when all looks whole.
std::vector<std::string> FaultsInLook(const Scene& scene);

}  // namespace tk::test
