#pragma once

#include <optional>
#include <vector>

#include "platform/camera/CameraTexture.h"

namespace tk {

/// In the picture: shares from its upper left corner. In the world: metres along the camera's axes (x right, y down,
/// z away) from the middle of the body or hand. A coordinate may be absent.
struct GraphLandmark {
    std::optional<float> x, y, z;
    float visibility = 0, presence = 0;
};

using LandmarkList = std::vector<GraphLandmark>;

/// How likely each pixel is to be the person, the bottom row first.
struct MaskImage {
    int width = 0, height = 0;
    std::vector<float> values;
};

/// The same points in both spaces; both are empty when that part is not seen.
struct Sighting {
    LandmarkList normalized, world;

    explicit operator bool() const { return !normalized.empty(); }
};

struct Person {
    float confidence = 0;
    Sighting body, leftHand, rightHand;
    std::optional<MaskImage> mask;
};

/// The one step of the landmark graphs that needs a trained model. It is called on a graph's own thread.
class PersonFinder {
public:
    struct Options {
        int complexity = 0;  ///< which of the finder's models to use, the lightest first
        bool withMask = false;
    };

    virtual ~PersonFinder() = default;
    virtual std::optional<Person> Find(const CameraFrame& frame, const Options& options) const = 0;
};

/// The game ships no trained model. This finder looks up what the demo take's frame shows, and in the picture of any
/// other camera it finds nobody.
class DemoTakeFinder : public PersonFinder {
public:
    static constexpr float kConfidence = 0.95f;

    std::optional<Person> Find(const CameraFrame& frame, const Options& options) const override;
};

}  // namespace tk
