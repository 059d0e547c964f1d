#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/device/NamedEnum.h"
#include "platform/landmarks/PersonFinder.h"

/// The three landmark graphs. Each turns what the finder sees in a frame into its own kind of result. Rectangles are in
/// shares of the picture from its upper left corner.
namespace tk {

TK_NAMED_ENUM(PoseModelComplexity, Lite, Full, Heavy)
TK_NAMED_ENUM(HandModelComplexity, Lite, Full)

struct GraphOptions {
    int modelComplexity = 0;
    float minDetectionConfidence = 0.5f;  ///< to take up a person
    float minTrackingConfidence = 0.5f;   ///< to keep one from the frame before
    bool smoothLandmarks = false;
    bool enableSegmentation = false;
    bool smoothSegmentation = false;
};

/// Follows one person from frame to frame: the stage that all graphs share.
class PersonTracker {
public:
    PersonTracker(std::shared_ptr<const PersonFinder> personFinder, const GraphOptions& chosen)
        : finder(std::move(personFinder)), options(chosen) {}

    const std::optional<Person>& Follow(const CameraFrame& frame);

private:
    std::shared_ptr<const PersonFinder> finder;
    GraphOptions options;
    std::optional<Person> last;
};

/// In every result an empty list is an absent output.
struct PoseResult {
    std::vector<Rect> poseDetection;
    Sighting pose;
    std::optional<MaskImage> segmentationMask;

    static PoseResult From(const Person& person);
};

/// Up to two hands in the order found, as a mirror shows them.
struct HandsResult {
    std::optional<std::vector<std::string>> handedness;  ///< "Left" or "Right" for each
    std::vector<Sighting> hands;
    std::vector<Rect> palmDetections, handRectsFromPalmDetections, handRectsFromLandmarks;

    static HandsResult From(const Person& person);
};

struct HolisticResult {
    Sighting pose, leftHand, rightHand;
    std::optional<MaskImage> segmentationMask;

    static HolisticResult From(const Person& person);
};

}  // namespace tk
