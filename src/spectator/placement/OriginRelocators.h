#pragma once

#include "platform/ar/Trackables.h"

namespace tk::spectator {

/// Hears of the printed picture for as long as it is enabled.
class ImageListener : public Component {
public:
    Ref<TrackedImageManager> trackedImageManager;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnImageAdded(TrackedImage& image) = 0;
    virtual void OnImageUpdated(TrackedImage&) {}
};

/// The origin's pose that brings `image` to `-offset`, and with `useImageRotation` turns it onto the world's axes.
Pose RelocatedOrigin(const Pose& origin, const Pose& image, Vec3 offset, bool useImageRotation);

/// Puts the race track on the printed picture, once, by moving the tracking origin until the picture is the world's
/// origin. The racers' poses then hold as they are. It reports the spectator ready and waits for the others.
class FixedOriginRelocator : public ImageListener {
public:
    Ref<SceneObject> AREnvironment;                      ///< shown once it is placed
    Ref<SceneObject> StartPickupWorkerBots, StartTimer;  ///< shown once every spectator is ready
    Ref<SceneObject> ARVideoLoop;                        ///< shown in between
    Ref<TrackingOrigin> trackingOrigin;
    Vec3 offsetFromImage;
    bool useImageRotation = true;
    /// Replaced by the move, since what they had found belongs to the old world.
    Ref<PlaneManager> planeManager;
    Ref<PointCloudManager> pointCloudManager;

private:
    void Start() override;
    void Update() override;
    void OnImageAdded(TrackedImage& image) override { OnImageUpdated(image); }
    void OnImageUpdated(TrackedImage& image) override;
    void MoveOriginOnto(const TrackedImage& image);
    void ReportReady();

    bool originRelocated = false, isRelocating = false, hasReportedReady = false;
    bool flag = false;  ///< placed, and still waiting for the others
    bool flagVideoLoop = false;
};

/// The simpler relocator: the world takes the picture's own axes, so it stands upright on a picture on a wall.
class OriginRelocator_old : public ImageListener {
public:
    Ref<TrackingOrigin> trackingOrigin;
    Vec3 offsetFromImage;
    bool useImageRotation = true;
    Template originMarker;
    bool showOriginMarker = true;
    bool originRelocated = false;

private:
    void Start() override;
    void OnImageAdded(TrackedImage& image) override;
    void DisableImageTracking();
};

}  // namespace tk::spectator
