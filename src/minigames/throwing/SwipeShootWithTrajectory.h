#pragma once

#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

namespace tk::minigames {

/// Holds the switcher's object in front of the player, shows where a swipe would send it, and throws it when the
/// finger lifts. Screen points are pixels.
class SwipeShootWithTrajectory : public Component {
public:
    float minSwipePixels = 60;
    /// The speed in m/s is three times the swipe's length times `forceMultiplier`, that product being at most
    /// `maxForce`.
    float forceMultiplier = 0.008f, maxForce = 8;
    float baseArcHeight = 0.6f;          ///< upward share of the aim
    float arcInfluenceFromSwipe = 0.6f;  ///< more of it, for a swipe as high as the screen
    float sideAimClamp = 0.35f;
    float resetDelay = 1.5f;  ///< seconds from a throw to the next object

    int trajectoryPoints = 25;
    float timeStep = 0.06f;  ///< seconds between points of the preview
    bool stopAtCollision = true;
    LayerMask hitMask = kAllLayers;
    float landingIndicatorYOffset = 0.01f;

    Ref<Camera> arCamera;
    Ref<Transform> ballSpawnPoint;
    Ref<LineRenderer> line;  ///< Otherwise the first one below this object.
    Template landingIndicatorTemplate;
    SceneEvent onThrown;

    bool IsInFlight() const { return hasShot; }

    Vec3 ComputeInitialVelocity(Vec2 start, Vec2 end) const;
    void TryShoot(Vec2 start, Vec2 end);
    /// Puts the thrown object away and takes the next.
    void ResetBall();
    void GetObject();
    void HoldBallAtSpawn();
    void ReleaseBallForShot();

    void UpdateTrajectoryPreview(Vec2 start, Vec2 current);
    void DrawTrajectory(Vec3 position, Vec3 velocity);
    void HideTrajectory();
    void ShowLandingIndicator(Vec3 point, Vec3 normal);
    void HideLandingIndicator() { SetActive(landingIndicatorInstance, false); }

private:
    void Awake() override;
    void Update() override;
    bool HasObject() const { return rb && currentObjectTransform; }
    void FollowSwitcher();

    Ref<RigidBody> rb;
    Ref<Transform> currentObjectTransform;
    Ref<SceneObject> landingIndicatorInstance;
    Vec2 touchStartPos;
    bool isAiming = false, hasShot = false;
};

}  // namespace tk::minigames
