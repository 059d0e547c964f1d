/*
 * Moves the tracking origin so that a printed picture ends up at the world's origin. ImageListener
 * passes on the image manager's changes while it is enabled; each relocator takes a picture that
 * is being tracked, has RelocatedOrigin work out the new pose and sets originRelocated so that it
 * happens once. The fixed relocator then marks this spectator ready in the room, and its Update
 * waits for NetworkManager to say that all are.
 */
#include "spectator/placement/OriginRelocators.h"

#include "race/lobby/NetworkManager.h"

namespace tk::spectator {

using race::NetworkManager;

void ImageListener::OnEnable() {
    if (!trackedImageManager) return;
    trackedImageManager->onChanged.Add(*this, [this](const TrackedImageChanges& changes) {
        for (const auto& image : changes.added) OnImageAdded(*image);
        for (const auto& image : changes.updated) OnImageUpdated(*image);
    });
}

void ImageListener::OnDisable() {
    if (trackedImageManager) trackedImageManager->onChanged.Remove(*this);
}

// Applies to the origin the same rigid move that brings the picture to its goal. With no
// rotations, the origin at zero, the picture at (1, 0, 2) and an offset of (0, 0, 1), the origin
// goes to (-1, 0, -3) and the picture lands on (0, 0, -1). Without useImageRotation nothing turns,
// and the offset runs along the picture's own axes.
Pose RelocatedOrigin(const Pose& origin, const Pose& image, Vec3 offset, bool useImageRotation) {
    const Quat target = useImageRotation ? Quat{} : image.rotation;
    const Quat turn = target * Inverse(image.rotation);
    return {turn * (origin.position - image.position) - target * offset, turn * origin.rotation};
}

void FixedOriginRelocator::Start() {
    if (planeManager) {
        planeManager->requestedDetectionMode = PlaneDetection::HorizontalAndVertical;
        planeManager->SetEnabled(true);
    }
    if (pointCloudManager) pointCloudManager->SetEnabled(true);
    // The picture may already have been found earlier in this first frame.
    SetActive(AREnvironment, originRelocated);
    if (NetworkManager::Instance) {
        Log("[FixedOriginRelocator] Total spectators reported by NetworkManager: {}",
            NetworkManager::Instance->SpectatorCount);
    }
}

void FixedOriginRelocator::Update() {
    // The flag is up from the placement until everyone is ready, so the switch to the race happens
    // once.
    if (!flag || !NetworkManager::Instance) return;
    if (NetworkManager::Instance->AllSpecReady) {
        SetActive(StartPickupWorkerBots, true);
        SetActive(StartTimer, true);
        SetActive(ARVideoLoop, false);
        flag = false;
    } else if (!std::exchange(flagVideoLoop, true)) {
        SetActive(ARVideoLoop, true);
    }
}

void FixedOriginRelocator::OnImageUpdated(TrackedImage& image) {
    Log("Image {} state: {}", image.referenceName, EnumName(image.trackingState));
    // Added and updated pictures both come here, so one that is not yet tracked gets another
    // chance with a later update.
    if (originRelocated || isRelocating || image.trackingState != TrackingState::Tracking) return;
    isRelocating = true;
    MoveOriginOnto(image);
    SetActive(AREnvironment, true);
    originRelocated = flag = true;
    Log("[FixedOriginRelocator] Origin relocated. Marking spectator as ready.");
    ReportReady();
}

void FixedOriginRelocator::MoveOriginOnto(const TrackedImage& image) {
    // Read before the manager is destroyed, because its replacement has to look for the same kinds
    // of plane.
    const PlaneDetection mode = planeManager ? planeManager->requestedDetectionMode : PlaneDetection::None;
    if (planeManager) planeManager->DestroyAtOnce();
    if (pointCloudManager) pointCloudManager->DestroyAtOnce();

    Transform& origin = trackingOrigin->transform();
    // The picture's pose is turned a quarter about its own x axis, and it is this turned pose that
    // is matched to the world's axes.
    const Pose lyingFlat{image.transform().Position(), image.transform().Rotation() * Quat::Euler(90, 0, 0)};
    origin.SetPose(RelocatedOrigin(origin.GetPose(), lyingFlat, offsetFromImage, useImageRotation));

    planeManager = origin.object().Add<PlaneManager>();
    planeManager->requestedDetectionMode = mode;
    pointCloudManager = origin.object().Add<PointCloudManager>();
}

void FixedOriginRelocator::ReportReady() {
    if (hasReportedReady || !Room().IsConnected()) return;
    hasReportedReady = true;
    Room().SetLocalProperties({{race::PROP_SPEC_READY, true}});
    Log("[FixedOriginRelocator] Set SpecReady = true for this spectator.");
}

void OriginRelocator_old::Start() {
    if (!trackedImageManager) trackedImageManager = scene().Find<TrackedImageManager>();
    if (!trackingOrigin) trackingOrigin = scene().Find<TrackingOrigin>();
}

void OriginRelocator_old::OnImageAdded(TrackedImage& image) {
    if (originRelocated || !trackingOrigin || image.trackingState != TrackingState::Tracking) return;
    Transform& origin = trackingOrigin->transform();
    origin.SetPose(RelocatedOrigin(origin.GetPose(), image.transform().GetPose(), offsetFromImage, useImageRotation));
    originRelocated = true;
    // The origin has moved by now, so the zero pose is at the picture, or at the offset from it.
    if (showOriginMarker && originMarker) scene().Instantiate(originMarker, Pose{});
    CallAfter("DisableImageTracking", 1, &OriginRelocator_old::DisableImageTracking);
    Log("Origin relocated to image: {}", image.referenceName);
}

void OriginRelocator_old::DisableImageTracking() {
    if (trackedImageManager) trackedImageManager->SetEnabled(false);
    Log("Image tracking disabled");
}

}  // namespace tk::spectator
