#pragma once

#include "platform/ar/PictureTracker.h"

namespace tk::backends {

/// `printedWidth` is in metres.
std::unique_ptr<PictureTracker> MakeOpenCvTracker(const Texture& picture, float printedWidth);

}  // namespace tk::backends
