#pragma once

#include "platform/device/NamedEnum.h"
#include "platform/math/Vector.h"

namespace tk::body {

/// Data that a provider empties when its group ends.
template <class Data>
concept IDisposableData = requires(Data data) {
    data.Dispose();
};

template <class Space>
struct BasicLandmark {
    Vec3 Position;
    float Visibility = 0;
    float Presence = 0;

    void Dispose() { Visibility = Presence = 0; }
    BasicLandmark Disposed() {
        Dispose();
        return *this;
    }
    bool operator==(const BasicLandmark&) const = default;
};

/// Two types, so that a world landmark is never taken for one in the picture. Each source decides signs and ranges.
using Landmark = BasicLandmark<struct WorldSpace>;
using NormalizedLandmark = BasicLandmark<struct ImageSpace>;

TK_NAMED_ENUM(HandLandmarks, WRIST, THUMB1, THUMB2, THUMB3, THUMB4, INDEX1, INDEX2, INDEX3, INDEX4, MIDDLE1, MIDDLE2,
              MIDDLE3, MIDDLE4, RING1, RING2, RING3, RING4, PINKY1, PINKY2, PINKY3, PINKY4)

TK_NAMED_ENUM(PoseLandmarks, NOSE, LEFT_EYE_INNER, LEFT_EYE, LEFT_EYE_OUTER, RIGHT_EYE_INNER, RIGHT_EYE,
              RIGHT_EYE_OUTER, LEFT_EAR, RIGHT_EAR, MOUTH_LEFT, MOUTH_RIGHT, LEFT_SHOULDER, RIGHT_SHOULDER, LEFT_ELBOW,
              RIGHT_ELBOW, LEFT_WRIST, RIGHT_WRIST, LEFT_PINKY, RIGHT_PINKY, LEFT_INDEX, RIGHT_INDEX, LEFT_THUMB,
              RIGHT_THUMB, LEFT_HIP, RIGHT_HIP, LEFT_KNEE, RIGHT_KNEE, LEFT_ANKLE, RIGHT_ANKLE, LEFT_HEEL, RIGHT_HEEL,
              LEFT_FOOT, RIGHT_FOOT)

/// Also the group numbers of every two-hand provider.
TK_NAMED_ENUM(Handedness, LEFT, RIGHT)

constexpr int GroupOf(Handedness hand) { return static_cast<int>(hand); }

}  // namespace tk::body
