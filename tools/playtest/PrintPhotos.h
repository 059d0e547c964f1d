#pragma once

#include <optional>

#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/render/Texture.h"

/// Made-up camera frames of the printed picture on a cluttered table, for which the true pose is known.
namespace tk::playtest {

constexpr float kPrintWidth = 0.297f, kPhotoFieldOfView = 60;

struct Photo {
    Pose picture;  ///< in the camera's space, as a tracker should report it
    bool showsPrint = true;
    int blur = 1;        ///< passes, each of about 0.7 pixels
    float noise = 8;     ///< the most that a channel is off, of 255
    float light = 0.9f;  ///< falls off to three quarters of this across the frame
    std::uint64_t seed = 1;
    int width = 1280, height = 720;
};

/// The pose of a print `distance` metres ahead, leaning away by `tilt` degrees and turned on its table by `spin`.
Pose PrintAhead(float distance, float tilt, float spin);

Texture Photograph(const Texture& print, const Photo& photo);

}  // namespace tk::playtest
