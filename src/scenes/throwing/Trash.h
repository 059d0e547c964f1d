#pragma once

#include "scenes/throwing/ThrowingRoom.h"

namespace tk::scenes {

/// Two pieces for each bin, about 0.2 across. They are the things in the pictures on the bins.
std::vector<Throwable> TrashPieces();

}  // namespace tk::scenes
