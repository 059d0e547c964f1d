#pragma once

#include <string>

#include "platform/device/Device.h"

namespace tk::app {

/// Gives a device the camera named by `--camera`, a webcam's device file or a folder of PNG frames, and lets AR look
/// through it. TALLYKART_CAMERA_FOV may give its horizontal field of view in degrees; a bad value throws.
void ProvideCamera(Device& device, const std::string& camera);

/// Offers the machine's webcams to body tracking. AR keeps to the simulated room, which needs no printed sheet.
void ProvideWebcams(Device& device);

}  // namespace tk::app
