/*
 * Connects three graphs to the adapters that publish their landmarks and masks. Awake creates the
 * adapters, ReadyToRun readies them, PublishResult feeds them, and Stop disposes them once the
 * base has stopped the run. The hands graph reports hands in a list with text labels, so that
 * solution first works out which entry is which hand, while the holistic result already names its
 * left and right hand.
 */
#include "bodytracking/sources/local/LocalGraphSolutions.h"

namespace tk::body {
namespace {

constexpr int kHands = Helpers::GetLength<Handedness>();

// Throws std::bad_optional_access for an adapter that Awake has not created.
void ReadyEach(auto&... adapters) { (adapters.value().ReadyAll(), ...); }

// Skips adapters that were never created, so Stop may come before Awake has finished.
void DisposeEach(auto&... adapters) { ((adapters ? adapters->DisposeAll() : void()), ...); }

// A substring match: the label may hold other text around the side's name.
bool Names(std::string_view label, std::string_view side) { return label.find(side) != std::string_view::npos; }

Sketch SketchHands(const HandsResult& result) {
    Sketch sketch;
    for (std::size_t i = 0; i < result.hands.size(); ++i) {
        // Labels pair with hands by position. With two hands and one label, the second hand has no
        // name and is drawn as not left.
        const bool named = result.handedness && i < result.handedness->size();
        sketch.AddHand(result.hands[i].normalized, named && Names((*result.handedness)[i], "Left"));
    }
    return sketch;
}

// Taking the member as a template argument makes each use a plain function, which fits the
// function pointer in Drawing; a capturing lambda would not.
template <auto Boxes, class Result>
Sketch SketchBoxes(const Result& result) {
    return Sketch().AddBoxes(result.*Boxes);
}

}  // namespace

void LocalGraphPoseTrackingSolution::Awake() {
    // Must come first: it creates the source adapter that GetImageSource dereferences below.
    LocalGraphImageSourceSolution::Awake();
    Publish(&landmarks.emplace(*this, *this, 1), &normalizedLandmarks.emplace(*this, 1));
    Forwarding<ISegmentationDataProvider>::ForwardTo(&segmentation.emplace(1, *this, GetImageSource()));
}

void LocalGraphPoseTrackingSolution::ReadyToRun() {
    normalizedLandmarks->Hook(videoSourceProperties);
    ReadyEach(landmarks, normalizedLandmarks);
    // Play has copied the current settings into the options by now, so switching segmentation
    // takes effect with the next run.
    if (graphRunner.options.enableSegmentation) ReadyEach(segmentation);
}

void LocalGraphPoseTrackingSolution::OnStartRun() {
    const auto sketchPose = [](const PoseResult& result) { return Sketch(Sketch().AddPose(result.pose.normalized)); };
    ReceiveResults({{_poseDetectionAnnotationController, SketchBoxes<&PoseResult::poseDetection>},
                    {_poseLandmarksAnnotationController, sketchPose}},
                   false);
}

void LocalGraphPoseTrackingSolution::PublishResult(const PoseResult& result) {
    if (result.segmentationMask) segmentation->Update(0, *result.segmentationMask);
    landmarks->Push(0, result.pose.world);
    normalizedLandmarks->Push(0, result.pose.normalized);
}

void LocalGraphPoseTrackingSolution::Stop() {
    // The run ends before the adapters go, so that no result is pushed into a disposed one.
    LocalGraphImageSourceSolution::Stop();
    DisposeEach(landmarks, normalizedLandmarks, segmentation);
}

// Counts repeats of one index. After Clear, the first Set(0) finds -1 and only records the 0; the
// next three raise the counter to 3, so with the default threshold Index() gives 0 from the fourth
// result on.
void LocalGraphHandsTrackingSolution::Classification::Set(int index) {
    if (std::exchange(detectedIndex, index) == index) ++counter;
}

void LocalGraphHandsTrackingSolution::Classification::Clear() {
    // No list position equals -1, so the next sighting cannot count as a repeat.
    detectedIndex = -1;
    counter = 0;
}

void LocalGraphHandsTrackingSolution::Awake() {
    LocalGraphImageSourceSolution::Awake();
    Publish(&landmarkAdapter.emplace(*this, *this, kHands, false),
            &normalizedLandmarkAdapter.emplace(*this, kHands, false));
}

void LocalGraphHandsTrackingSolution::ReadyToRun() { ReadyEach(landmarkAdapter, normalizedLandmarkAdapter); }

void LocalGraphHandsTrackingSolution::OnStartRun() {
    ReceiveResults(
        {{_palmDetectionsAnnotationController, SketchBoxes<&HandsResult::palmDetections>},
         {_handRectsFromPalmDetectionsAnnotationController, SketchBoxes<&HandsResult::handRectsFromPalmDetections>},
         {_handLandmarksAnnotationController, SketchHands},
         {_handRectsFromLandmarksAnnotationController, SketchBoxes<&HandsResult::handRectsFromLandmarks>}},
        true);
}

void LocalGraphHandsTrackingSolution::PublishResult(const HandsResult& result) {
    // Comes before both loops, since HandAt depends on the counters it updates.
    if (result.handedness) Classify(*result.handedness);
    const auto& hands = result.hands;
    // Mirrored in the world, a right hand has the shape of a left one.
    for (int i = 0; i < std::ssize(hands); ++i) {
        if (const auto hand = HandAt(i))
            landmarkAdapter->Push(GroupOf(Helpers::FlipIf(Mirror(), *hand)), hands[i].world);
    }
    for (int i = 0; i < std::ssize(hands); ++i) {
        // Normalized points keep the detected side. With Mirror() on, a detected right hand thus
        // sends its world points to the left group and its normalized points to the right one.
        if (const auto hand = HandAt(i)) normalizedLandmarkAdapter->Push(GroupOf(*hand), hands[i].normalized);
    }
}

// When two labels name the same side, the later index overwrites the earlier. From a cleared
// state, two "Right" labels in every result move the index 0, 1, 0, 1, so the counter stays 0 and
// neither hand is published.
void LocalGraphHandsTrackingSolution::Classify(const std::vector<std::string>& labels) {
    bool sawRight = false, sawLeft = false;
    for (int i = 0; i < std::ssize(labels); ++i) {
        if (Names(labels[i], "Right")) {
            rightHand.Set(i);
            sawRight = true;
        } else if (Names(labels[i], "Left")) {
            leftHand.Set(i);
            sawLeft = true;
        }
    }
    // One labelled result without this side ends its streak, and counting starts over.
    if (!sawRight) rightHand.Clear();
    if (!sawLeft) leftHand.Clear();
}

// Gives nothing for a hand that is not yet stable, and the caller then skips it. Index() is -1 in
// that case, which a list position never equals.
std::optional<Handedness> LocalGraphHandsTrackingSolution::HandAt(int index) const {
    if (index == rightHand.Index()) return Handedness::RIGHT;
    if (index == leftHand.Index()) return Handedness::LEFT;
    return std::nullopt;
}

void LocalGraphHandsTrackingSolution::Stop() {
    LocalGraphImageSourceSolution::Stop();
    DisposeEach(landmarkAdapter, normalizedLandmarkAdapter);
}

void LocalGraphHolisticPHTrackingSolution::Awake() {
    LocalGraphImageSourceSolution::Awake();
    // The class inherits two LandmarkSource bases, so the call has to name the one it means.
    LandmarkSource<GraphPoseLandmarks>::Publish(&poseLandmarks.emplace(*this, *this, 1),
                                                &normalizedPoseLandmarks.emplace(*this, 1));
    LandmarkSource<GraphHandLandmarks>::Publish(&handLandmarks.emplace(*this, *this, kHands, true),
                                                &normalizedHandLandmarks.emplace(*this, kHands, true));
    Forwarding<ISegmentationDataProvider>::ForwardTo(&segmentation.emplace(1, *this, GetImageSource()));
}

void LocalGraphHolisticPHTrackingSolution::ReadyToRun() {
    normalizedPoseLandmarks->Hook(videoSourceProperties);
    // Readies the segmentation adapter whatever the option says, unlike the pose solution.
    ReadyEach(poseLandmarks, normalizedPoseLandmarks, handLandmarks, normalizedHandLandmarks, segmentation);
}

void LocalGraphHolisticPHTrackingSolution::OnStartRun() {
    const auto sketchAll = [](const HolisticResult& result) {
        Sketch sketch;
        sketch.AddPose(result.pose.normalized);
        sketch.AddHand(result.leftHand.normalized, true).AddHand(result.rightHand.normalized, false);
        return sketch;
    };
    // The drawers with a null sketch are still set up for the image source, but receive no
    // results.
    ReceiveResults({{_poseDetectionAnnotationController, nullptr},
                    {_holisticAnnotationController, sketchAll},
                    {_poseRoiAnnotationController, nullptr}},
                   false);
}

void LocalGraphHolisticPHTrackingSolution::PublishResult(const HolisticResult& result) {
    if (result.segmentationMask) segmentation->Update(0, *result.segmentationMask);
    poseLandmarks->Push(0, result.pose.world);
    normalizedPoseLandmarks->Push(0, result.pose.normalized);
    PublishHand(Handedness::LEFT, result.leftHand);
    PublishHand(Handedness::RIGHT, result.rightHand);
}

// Only the world points change sides under Mirror(), as in the hands solution. No run of repeated
// labels is needed first.
void LocalGraphHolisticPHTrackingSolution::PublishHand(Handedness hand, const Sighting& seen) {
    normalizedHandLandmarks->Push(GroupOf(hand), seen.normalized);
    handLandmarks->Push(GroupOf(Helpers::FlipIf(Mirror(), hand)), seen.world);
}

void LocalGraphHolisticPHTrackingSolution::Stop() {
    LocalGraphImageSourceSolution::Stop();
    DisposeEach(poseLandmarks, normalizedPoseLandmarks, handLandmarks, normalizedHandLandmarks, segmentation);
}

}  // namespace tk::body
