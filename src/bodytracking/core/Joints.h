#pragma once

#include "platform/animation/HumanoidBone.h"

namespace tk::body {

/// 0 is a digit's proximal bone, 2 its distal one.
TK_NAMED_ENUM(HandJoints, Wrist, Index0, Index1, Index2, Middle0, Middle1, Middle2, Ring0, Ring1, Ring2, Pinky0, Pinky1,
              Pinky2, Thumb0, Thumb1, Thumb2)

TK_NAMED_ENUM(PoseJoints, Hips, Spine, Chest, Neck, Head, RightShoulder, RightUpperArm, RightLowerArm, RightHand,
              LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand, RightUpperLeg, RightLowerLeg, RightFoot, LeftUpperLeg,
              LeftLowerLeg, LeftFoot)

}  // namespace tk::body
