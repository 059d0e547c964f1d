/*
 * Places the hoop ahead of the camera and counts the balls that fall through it. The hoop's two
 * triggers feed a list of balls that entered from the top; a ball leaving at the bottom is taken
 * off it and earns a point, which updates the label, tells the listeners and brings on the next
 * object.
 */
#include "minigames/throwing/Basketball.h"

#include "minigames/throwing/RandomObjectSwitcher.h"
#include "platform/physics/Physics.h"

namespace tk::minigames {
namespace {

Vec3 LevelForward(const Transform& camera) {
    const Vec3 level = ProjectOnPlane(camera.Forward(), kUp);
    // Looking almost straight up or down, within about 2 degrees, leaves too little level
    // direction to normalize, so the parent's forward or the world's stands in.
    if (LengthSquared(level) >= 0.001f) return Normalized(level);
    return camera.Parent() ? camera.Parent()->Forward() : kForward;
}

}  // namespace

void PlaceHoopOnTap::PlaceOrMoveHoop() {
    if (!arCamera || !hoopTemplate) return;
    const Transform& eye = arCamera->transform();
    const Vec3 forward = LevelForward(eye), right = Normalized(ProjectOnPlane(eye.Right(), kUp));
    const Vec3 ahead = eye.Position() + right * cameraOffset.x + forward * cameraOffset.z;
    // The ray starts above the eye: with the defaults of 3 and 10 it reaches 7 metres below it.
    const auto ground = Raycast({ahead + kUp * raycastStartHeight, -kUp}, raycastDownDistance, placementMask);
    const Vec3 afloat{ahead.x, eye.Position().y + cameraOffset.y, ahead.z};
    const Pose pose{ground ? ground->point + kUp * groundOffsetY : afloat, Quat::LookRotation(forward)};

    if (!spawnedHoop) spawnedHoop = scene().Instantiate(hoopTemplate, pose);
    spawnedHoop->SetActive(true);
    spawnedHoop->transform.SetPose(pose);
    if (HideARPlanes::Instance) HideARPlanes::Instance->HidePlanes();
}

void HideARPlanes::HidePlanes() {
    if (!planeManager) return;
    for (const auto& plane : planeManager->Planes()) {
        if (plane && plane->renderer) plane->renderer->SetEnabled(false);
    }
    planeManager->SetEnabled(false);
}

void ScoreManager::AddPoint() {
    ++score;
    RefreshUI();
    onScored.Fire(score);
    if (RandomObjectSwitcher::Instance) RandomObjectSwitcher::Instance->ActivateRandomObject();
}

void HoopScoreTwoTriggers::Awake() {
    if (!scoreManager) scoreManager = ScoreManager::Instance.Get();
}

void HoopScoreTwoTriggers::BallEnteredTop(Collider& ball) {
    // A ball already waiting is not listed twice, so entering the top again earns nothing extra.
    if (ball.HasTag("Ball") && std::ranges::count(eligibleBalls, Ref(ball)) == 0) eligibleBalls.emplace_back(ball);
}

void HoopScoreTwoTriggers::BallEnteredBottom(Collider& ball) {
    // Erasing uses up the entry: the next point needs another pass through the top, and a ball
    // coming from below scores nothing.
    if (ball.HasTag("Ball") && std::erase(eligibleBalls, Ref(ball)) > 0 && scoreManager) scoreManager->AddPoint();
}

}  // namespace tk::minigames
