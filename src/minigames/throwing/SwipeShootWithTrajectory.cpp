#include "minigames/throwing/SwipeShootWithTrajectory.h"

#include "minigames/throwing/RandomObjectSwitcher.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace tk::minigames {
namespace {

SceneObject* OfferedObject() {
    return RandomObjectSwitcher::Instance ? RandomObjectSwitcher::Instance->CurrentObject.Get() : nullptr;
}

}  // namespace

void SwipeShootWithTrajectory::Awake() {
    CallAfter("GetObject", 1, &SwipeShootWithTrajectory::GetObject);
    CallAfter("HoldBallAtSpawn", 1.05f, &SwipeShootWithTrajectory::HoldBallAtSpawn);
    if (!line) line = object().GetInChildren<LineRenderer>(Inactive::Include);
    HideTrajectory();
}

void SwipeShootWithTrajectory::Update() {
    if (!arCamera || !ballSpawnPoint || hasShot) return;
    FollowSwitcher();
    const auto& touches = Input::Current().Touches();
    if (!touches.empty() && touches.front().phase == TouchPhase::Began) {
        touchStartPos = touches.front().position;
        isAiming = true;
    } else if (isAiming && !touches.empty() && !touches.front().IsLifted()) {
        UpdateTrajectoryPreview(touchStartPos, touches.front().position);
    } else if (std::exchange(isAiming, false)) {
        HideTrajectory();
        // A finger that is lifted, or whose touch the system takes away, lets the object go where it was.
        if (!touches.empty()) TryShoot(touchStartPos, touches.front().position);
    }
}

void SwipeShootWithTrajectory::FollowSwitcher() {
    const SceneObject* offered = OfferedObject();
    if (HasObject() && offered == &currentObjectTransform->object()) return;
    // A bin that breaks has the switcher take the held object away and offer another.
    GetObject();
    if (!IsCallPending("HoldBallAtSpawn")) HoldBallAtSpawn();
}

void SwipeShootWithTrajectory::GetObject() {
    SceneObject* offered = OfferedObject();
    currentObjectTransform = offered ? &offered->transform : nullptr;
    rb = offered ? offered->Get<RigidBody>() : nullptr;
}

void SwipeShootWithTrajectory::HoldBallAtSpawn() {
    if (!HasObject() || !ballSpawnPoint) return;
    currentObjectTransform->object().SetParent(&ballSpawnPoint->object(), false);
    currentObjectTransform->SetLocalPosition({});
    currentObjectTransform->SetLocalRotation({});
    rb->isKinematic = true;
    rb->useGravity = rb->detectCollisions = false;
    rb->Sleep();
}

void SwipeShootWithTrajectory::ReleaseBallForShot() {
    if (!HasObject()) return;
    currentObjectTransform->object().SetParent(nullptr);
    rb->isKinematic = false;
    rb->useGravity = rb->detectCollisions = true;
    rb->WakeUp();
}

Vec3 SwipeShootWithTrajectory::ComputeInitialVelocity(Vec2 start, Vec2 end) const {
    if (!arCamera) return {};
    const Vec2 swipe = end - start, screen = Device::Current().screen.Size();
    const float lift = baseArcHeight + Clamp(swipe.y / screen.y, 0.05f, 1) * arcInfluenceFromSwipe;
    const float side = Clamp(swipe.x / screen.x, -sideAimClamp, sideAimClamp);
    const float speed = Clamp(Length(swipe) * forceMultiplier, 0, maxForce) * 3;
    return arCamera->transform().Rotation() * Normalized(Vec3{side, lift, 1}) * speed;
}

void SwipeShootWithTrajectory::TryShoot(Vec2 start, Vec2 end) {
    if (!HasObject() || Distance(start, end) < minSwipePixels) return;
    // A throw in the very first second must not be fetched back out of the air.
    CancelCall("GetObject");
    CancelCall("HoldBallAtSpawn");
    ReleaseBallForShot();
    rb->angularVelocity = {};
    rb->velocity = ComputeInitialVelocity(start, end);
    hasShot = true;
    CallAfter("ResetBall", resetDelay, &SwipeShootWithTrajectory::ResetBall);
    onThrown.Fire();
}

void SwipeShootWithTrajectory::ResetBall() {
    CancelCall("ResetBall");
    hasShot = false;
    HideTrajectory();
    if (currentObjectTransform) currentObjectTransform->object().SetActive(false);
    if (RandomObjectSwitcher::Instance) RandomObjectSwitcher::Instance->ActivateRandomObject();
    GetObject();
    HoldBallAtSpawn();
}

void SwipeShootWithTrajectory::UpdateTrajectoryPreview(Vec2 start, Vec2 current) {
    if (!HasObject() || !ballSpawnPoint) return;
    if (Distance(start, current) < minSwipePixels) return HideTrajectory();
    if (line) line->SetEnabled(true);
    DrawTrajectory(ballSpawnPoint->Position(), ComputeInitialVelocity(start, current));
}

void SwipeShootWithTrajectory::DrawTrajectory(Vec3 position, Vec3 velocity) {
    if (!line) return;
    line->points.clear();
    for (int i = 0; i < trajectoryPoints; ++i) {
        const Vec3 next = position + velocity * timeStep + kGravity * (timeStep * timeStep / 2);
        const auto hit = stopAtCollision ? Linecast(position, next, hitMask, Triggers::Ignore) : std::nullopt;
        line->points.push_back(hit ? hit->point : position);
        if (hit) return ShowLandingIndicator(hit->point, hit->normal);
        velocity += kGravity * timeStep;
        position = next;
    }
    HideLandingIndicator();
}

void SwipeShootWithTrajectory::HideTrajectory() {
    if (line) line->SetEnabled(false);
    HideLandingIndicator();
}

void SwipeShootWithTrajectory::ShowLandingIndicator(Vec3 point, Vec3 normal) {
    if (!landingIndicatorTemplate) return;
    if (!landingIndicatorInstance) landingIndicatorInstance = scene().Instantiate(landingIndicatorTemplate);
    landingIndicatorInstance->SetActive(true);
    landingIndicatorInstance->transform.SetPose({point + normal * landingIndicatorYOffset, Quat::FromTo(kUp, normal)});
}

}  // namespace tk::minigames
