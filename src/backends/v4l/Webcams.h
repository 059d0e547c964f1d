#pragma once

#include "platform/camera/VideoCameras.h"

namespace tk::backends {

/// The machine's webcams, or only the one at `devicePath`.
std::unique_ptr<VideoCameras> Webcams(std::string devicePath = "");

}  // namespace tk::backends
