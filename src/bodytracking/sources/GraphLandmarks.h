#pragma once

#include "bodytracking/core/Landmark.h"
#include "bodytracking/core/SolutionSettings.h"

namespace tk::body {

// How the landmark graphs, and so every source, number their points.
TK_NAMED_ENUM(GraphHandLandmarks, WRIST, THUMB1, THUMB2, THUMB3, THUMB4, INDEX1, INDEX2, INDEX3, INDEX4, MIDDLE1,
              MIDDLE2, MIDDLE3, MIDDLE4, RING1, RING2, RING3, RING4, PINKY1, PINKY2, PINKY3, PINKY4)

TK_NAMED_ENUM(GraphPoseLandmarks, NOSE, LEFT_EYE_INNER, LEFT_EYE, LEFT_EYE_OUTER, RIGHT_EYE_INNER, RIGHT_EYE,
              RIGHT_EYE_OUTER, LEFT_EAR, RIGHT_EAR, MOUTH_LEFT, MOUTH_RIGHT, LEFT_SHOULDER, RIGHT_SHOULDER, LEFT_ELBOW,
              RIGHT_ELBOW, LEFT_WRIST, RIGHT_WRIST, LEFT_PINKY, RIGHT_PINKY, LEFT_INDEX, RIGHT_INDEX, LEFT_THUMB,
              RIGHT_THUMB, LEFT_HIP, RIGHT_HIP, LEFT_KNEE, RIGHT_KNEE, LEFT_ANKLE, RIGHT_ANKLE, LEFT_HEEL, RIGHT_HEEL,
              LEFT_FOOT_INDEX, RIGHT_FOOT_INDEX)

/// From a graph's world axes (y down, z away from the camera) into the scene's. Hands are reported as a mirror shows
/// them; what is not, as a body, needs `flipX`.
inline Vec3 WorldFromGraph(Vec3 point, const ISolutionSettings& settings, bool flipX) {
    const bool behind = settings.PerspectiveFlip();
    const bool keepsX = (behind == settings.Mirror()) != flipX;
    return {keepsX ? point.x : -point.x, -point.y, behind ? point.z : -point.z};
}

/// From shares of the picture counted downwards to ones counted upwards.
constexpr Vec3 NormalizedFromGraph(Vec3 point, bool flipX) {
    return {flipX ? 1 - point.x : point.x, 1 - point.y, point.z};
}

}  // namespace tk::body
