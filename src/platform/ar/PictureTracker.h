#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/math/Quat.h"
#include "platform/render/Texture.h"

namespace tk {

/// Finds one printed picture in a camera's frames, and then follows it. Any one thread at a time may use it.
class PictureTracker {
public:
    virtual ~PictureTracker() = default;

    /// The picture's centre in the camera's space, in metres: +x to its right, +y to its lower edge, +z out of the
    /// paper. Nothing when the frame does not show it.
    virtual std::optional<Pose> Track(const Texture& frame, float horizontalFieldOfView) = 0;
};

/// Provided to a device that should see its first camera's picture in AR, in place of the simulated room.
struct ArCameraSettings {
    std::function<std::unique_ptr<PictureTracker>(const Texture& picture, float printedWidth)> makeTracker;
    float horizontalFieldOfView = 60;  ///< degrees
};

}  // namespace tk
