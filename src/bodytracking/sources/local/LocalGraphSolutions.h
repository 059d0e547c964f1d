#pragma once

#include "bodytracking/sources/local/LocalGraphAdapters.h"
#include "bodytracking/sources/local/LocalGraphImageSourceSolution.h"
#include "bodytracking/sources/local/LocalGraphModelSettings.h"

// The three on-device solutions. All their drawers are optional.
namespace tk::body {

/// One body, and its mask while segmentation is switched on.
class LocalGraphPoseTrackingSolution : public LocalGraphImageSourceSolution<PoseGraph, LocalGraphPoseModelSettings>,
                                       public LandmarkSource<GraphPoseLandmarks>,
                                       public Forwarding<ISegmentationDataProvider> {
public:
    Ref<AnnotationDrawer> _poseDetectionAnnotationController, _poseLandmarksAnnotationController;

    void Stop() override;

private:
    void Awake() override;
    void ReadyToRun() override;
    void OnStartRun() override;
    void PublishResult(const PoseResult& result) override;

    std::optional<LocalGraphPoseLandmarkAdapter> landmarks;
    std::optional<LocalGraphPoseNormalizedLandmarkAdapter> normalizedLandmarks;
    std::optional<LocalGraphSegementationDataAdapter> segmentation;
};

/// Two hands by `Handedness`. A hand is published once the graph has named it the same way a few times in a row.
class LocalGraphHandsTrackingSolution : public LocalGraphImageSourceSolution<HandsGraph, LocalGraphHandModelSettings>,
                                        public LandmarkSource<GraphHandLandmarks> {
public:
    /// Which of the detected hands carries one label.
    struct Classification {
        int continuousDetectionsThreshold = 3;
        int detectedIndex = 0;
        int counter = 0;

        bool IsStable() const { return counter >= continuousDetectionsThreshold; }
        int Index() const { return IsStable() ? detectedIndex : -1; }
        void Set(int index);
        void Clear();
    };

    Classification rightHand, leftHand;
    Ref<AnnotationDrawer> _palmDetectionsAnnotationController, _handRectsFromPalmDetectionsAnnotationController;
    Ref<AnnotationDrawer> _handLandmarksAnnotationController, _handRectsFromLandmarksAnnotationController;

    void Stop() override;

private:
    void Awake() override;
    void ReadyToRun() override;
    void OnStartRun() override;
    void PublishResult(const HandsResult& result) override;
    void Classify(const std::vector<std::string>& labels);
    std::optional<Handedness> HandAt(int index) const;

    std::optional<LocalGraphHandLandmarkAdapter> landmarkAdapter;
    std::optional<LocalGraphHandNormalizedLandmarkAdapter> normalizedLandmarkAdapter;
};

/// One body with both its hands and its mask.
class LocalGraphHolisticPHTrackingSolution
    : public LocalGraphImageSourceSolution<HolisticGraph, LocalGraphHolisticPHModelSettings>,
      public LandmarkSource<GraphPoseLandmarks>,
      public LandmarkSource<GraphHandLandmarks>,
      public Forwarding<ISegmentationDataProvider> {
public:
    Ref<AnnotationDrawer> _holisticAnnotationController;
    /// Set up, but this graph gives them nothing to draw.
    Ref<AnnotationDrawer> _poseDetectionAnnotationController, _poseRoiAnnotationController;

    LandmarkSource<GraphPoseLandmarks>& Body() { return *this; }
    LandmarkSource<GraphHandLandmarks>& Hands() { return *this; }
    void Stop() override;

private:
    void Awake() override;
    void ReadyToRun() override;
    void OnStartRun() override;
    void PublishResult(const HolisticResult& result) override;
    void PublishHand(Handedness hand, const Sighting& seen);

    std::optional<LocalGraphPoseLandmarkAdapter> poseLandmarks;
    std::optional<LocalGraphPoseNormalizedLandmarkAdapter> normalizedPoseLandmarks;
    std::optional<LocalGraphHandLandmarkAdapter> handLandmarks;
    std::optional<LocalGraphHandNormalizedLandmarkAdapter> normalizedHandLandmarks;
    std::optional<LocalGraphSegementationDataAdapter> segmentation;
};

}  // namespace tk::body
