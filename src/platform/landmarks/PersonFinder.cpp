/*
 * Builds a Person from the demo take: the frame number selects a figure, its points become
 * landmarks in both spaces, and a mask is added on request.
 */
#include "platform/landmarks/PersonFinder.h"

#include "platform/camera/DemoTake.h"

namespace tk {
namespace {

constexpr int kLeftHip = 23, kRightHip = 24, kMiddleKnuckle = 9;

// Keeps the points in their given order in both lists. World positions are measured from `middle`,
// so a point equal to it lands at (0, 0, 0).
Sighting Sight(std::span<const Vec3> points, Vec3 middle) {
    const auto landmark = [](Vec3 at) { return GraphLandmark{at.x, at.y, at.z, 1, 1}; };
    Sighting sighting;
    for (const Vec3 point : points) {
        sighting.normalized.push_back(landmark(demo_take::InPicture(point)));
        sighting.world.push_back(landmark(point - middle));
    }
    return sighting;
}

}  // namespace

std::optional<Person> DemoTakeFinder::Find(const CameraFrame& frame, const Options& options) const {
    if (frame.camera != demo_take::kCameraName || !frame.picture) return std::nullopt;
    const demo_take::Figure& figure = demo_take::FigureAt(frame.number);
    // The body's middle lies halfway between the hips: with hips at x = -0.1 and 0.3 it is at 0.1.
    Person person{kConfidence, Sight(figure.body, (figure.body[kLeftHip] + figure.body[kRightHip]) / 2),
                  Sight(figure.leftHand, figure.leftHand[kMiddleKnuckle]),
                  Sight(figure.rightHand, figure.rightHand[kMiddleKnuckle])};
    if (options.withMask) {
        const int width = frame.picture->Width(), height = frame.picture->Height();
        person.mask = {width, height, demo_take::Coverage(figure, width, height)};
    }
    return person;
}

}  // namespace tk
