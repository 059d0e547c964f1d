#pragma once

#include <future>

#include "platform/ar/ArReading.h"
#include "platform/ar/PictureTracker.h"
#include "platform/camera/VideoCameras.h"

namespace tk {

class Camera;

/// Works out where the phone is from the printed picture in a camera's frames, on another thread. The picture is
/// taken to lie still and flat on a table; while it is lost the phone's pose holds.
class CameraSensor {
public:
    /// This and Sense throw std::exception when the camera fails.
    CameraSensor(VideoCameras& cameras, const ArCameraSettings& settings, const ReferenceImage& reference);

    /// Also shows the frame behind the scene, with a lens to match. A frame and its pose arrive together.
    void Sense(ArReading& reading, Camera& camera);

private:
    void Apply(const std::optional<Pose>& seen, ArReading& reading) const;
    void ShowFrame(Camera& camera) const;

    std::unique_ptr<VideoCapture> capture;
    std::unique_ptr<PictureTracker> tracker;
    float fieldOfView;
    Vec2 printedSize;
    TexturePtr waiting, inWork, shown;
    std::future<std::optional<Pose>> work;  ///< last, so that it is waited for before the tracker goes
};

}  // namespace tk
