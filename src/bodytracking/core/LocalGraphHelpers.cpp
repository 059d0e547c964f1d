/*
 * Turns the device's camera list into names and looks one up by position. Each call asks
 * CameraDevices() again, so an index is good only while that list stays the same.
 */
#include "bodytracking/core/LocalGraphHelpers.h"

#include "bodytracking/core/Logger.h"
#include "platform/camera/CameraTexture.h"
#include "platform/device/Log.h"

namespace tk::body::LocalGraphHelpers {

std::vector<std::string> GetCameraOptions() {
    std::vector<std::string> names;
    for (const VideoCameras::Info& device : CameraDevices()) names.push_back(device.name);
    return names;
}

bool HasCameraOptions() { return !CameraDevices().empty(); }

std::string GetCameraName(int index) {
    const std::vector<std::string> names = GetCameraOptions();
    // With two cameras, 0 and 1 give a name, while -1 and 2 are logged and give the fallback.
    if (index >= 0 && index < std::ssize(names)) return names[index];
    Logger::LogError(names.empty() ? "There is no cameras currently loaded in the api…"
                                   : fmt::format("Camera Index {} was out of range.", index));
    return "UNKNOWN";
}

}  // namespace tk::body::LocalGraphHelpers
