#pragma once

#include "bodytracking/outputs/examples/Example.h"
#include "bodytracking/outputs/puppets/HandPuppet.h"
#include "bodytracking/outputs/puppets/PosePuppet.h"

// How game code uses puppets.
namespace tk::body {

class PoseAvatarMirrorBehavior : public Example {
public:
    PuppetJointProvider<PoseJoints, PoseJoint> landmarkProvider;
    PoseJoints target = PoseJoints::Hips;
    Ref<Transform> moveToLandmark;

private:
    void Listen(const Tracked& subscriber) override;
};

class HandAvatarMirrorExample : public Example {
public:
    PuppetJointProvider<HandJoints, HandJoint> landmarkProvider;
    Handedness handedness = Handedness::LEFT;
    HandJoints target = HandJoints::Wrist;
    Ref<Transform> moveToLandmark;

private:
    void Listen(const Tracked& subscriber) override;
};

/// Creates an avatar two seconds after its start, and binds it to the puppets.
class InstantiateAvatarExample : public Component {
public:
    Ref<PosePuppet> puppet;
    Ref<HandPuppet> right, left;
    Template instantiateThis;
    bool r = false;  ///< the wait is over

private:
    void Start() override;
    Routine StartAgainLater();
};

}  // namespace tk::body
