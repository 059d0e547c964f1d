#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/camera/VideoCameras.h"

/// A recording that every device has in place of a person before a camera: a drawn figure waves, bends its knees, and
/// opens and closes its hands.
namespace tk::demo_take {

constexpr std::string_view kCameraName = "Demo take";
constexpr int kFramesPerSecond = 20;

/// Metres from the middle of the picture: x to its right, y down, z away from the camera.
struct Figure {
    std::array<Vec3, 33> body;
    std::array<Vec3, 21> leftHand, rightHand;
};

/// The take repeats, so any frame number from 0 on is good. Throws MissingAsset.
const Figure& FigureAt(int frame);
/// Shares of the picture from its upper left corner, with z in the measure of x.
Vec3 InPicture(Vec3 point);
/// For each pixel, the bottom row first, how much of it the figure covers.
std::vector<float> Coverage(const Figure& figure, int width, int height);

/// Plays by the device's clock, in 4:3 within the size asked for.
std::unique_ptr<VideoCapture> Open(const VideoCameras::Request& request);

}  // namespace tk::demo_take
