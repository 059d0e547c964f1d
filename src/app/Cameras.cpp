/*
 * Chooses the source of a device's video frames and, for a named camera, also hands over the
 * settings through which AR tracks it.
 */
#include "app/Cameras.h"

#include <cstdlib>
#include <stdexcept>

#include "backends/opencv/OpenCvTracker.h"
#include "backends/v4l/Webcams.h"
#include "platform/device/Parse.h"

namespace tk::app {

void ProvideCamera(Device& device, const std::string& camera) {
    ArCameraSettings settings{backends::MakeOpenCvTracker};
    if (const char* text = std::getenv("TALLYKART_CAMERA_FOV")) {
        // Text that is no number becomes 0, which the range check below then refuses.
        const float degrees = ParseNumber<float>(text).value_or(0);
        if (degrees < 20 || degrees > 140)
            throw std::invalid_argument("TALLYKART_CAMERA_FOV must be 20 to 140 degrees");
        settings.horizontalFieldOfView = degrees;
    }
    // With an error code to fill, is_directory answers false for a missing path instead of
    // throwing, so such a name goes to Webcams.
    std::error_code missing;
    const bool recorded = std::filesystem::is_directory(camera, missing);
    device.Provide<VideoCameras>(recorded ? FolderCamera(camera) : backends::Webcams(camera));
    device.Provide(std::make_shared<ArCameraSettings>(std::move(settings)));
}

void ProvideWebcams(Device& device) { device.Provide<VideoCameras>(backends::Webcams()); }

}  // namespace tk::app
