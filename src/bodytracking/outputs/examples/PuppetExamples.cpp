/*
 * Moves objects with puppet joints from the puppets' update events, and creates an avatar after a
 * delay by running Start twice.
 */
#include "bodytracking/outputs/examples/PuppetExamples.h"

#include "bodytracking/outputs/avatars/Avatar.h"

namespace tk::body {
namespace {

// Leaves the follower where it is while the joint is not constructed.
void MoveTo(const Ref<Transform>& follower, const PuppetJoint& joint) {
    if (follower && joint.IsWellConstructed) follower->SetPosition(joint.PuppetJointTransform().Position());
}

}  // namespace

void PoseAvatarMirrorBehavior::Listen(const Tracked& subscriber) {
    landmarkProvider.OnUpdated().Add(
        subscriber, [this](int group) { MoveTo(moveToLandmark, landmarkProvider.Get(group, target)); });
}

void HandAvatarMirrorExample::Listen(const Tracked& subscriber) {
    // Runs for an update of whichever group, but reads the joint of the chosen hand.
    landmarkProvider.OnUpdated().Add(
        subscriber, [this](int) { MoveTo(moveToLandmark, landmarkProvider.Get(GroupOf(handedness), target)); });
}

void InstantiateAvatarExample::Start() {
    // The first call only starts the routine; the second, made by that routine, finds `r` set and
    // creates the copy.
    if (!r) {
        StartRoutine(StartAgainLater());
        return;
    }
    SceneObject& copy = scene().Instantiate(instantiateThis);
    if (auto* avatar = copy.Get<Avatar>()) {
        avatar->ResetAvatar(puppet.Get(), right.Get(), left.Get());
    } else {
        copy.Add<Avatar>();
    }
}

Routine InstantiateAvatarExample::StartAgainLater() {
    // Has to be set before Start is called again, or that call would begin another wait.
    r = true;
    co_await Seconds(2);
    Start();
}

}  // namespace tk::body
