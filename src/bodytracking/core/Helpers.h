#pragma once

#include <span>
#include <vector>

#include "bodytracking/core/Joints.h"
#include "bodytracking/core/Landmark.h"
#include "platform/scene/Component.h"

namespace tk::body::Helpers {

// The counterpart on the other side of the body. Only the one for bones accepts any value.
Handedness Flip(Handedness handedness);
PoseLandmarks Flip(PoseLandmarks landmark);
PoseJoints Flip(PoseJoints joint);
HumanoidBone Flip(HumanoidBone bone);

template <class Sided>
Sided FlipIf(bool flip, Sided value) {
    return flip ? Flip(value) : value;
}

template <class Enum>
constexpr int GetLength() {
    return kEnumSize<Enum>;
}

template <class Enum>
constexpr std::span<const std::string_view> GetNames() {
    return kEnumNames<Enum>;
}

/// Seconds on the package clock.
float GetTime();
inline float DeltaTime(float last) { return GetTime() - last; }

Vec3 Average(std::span<const Vec3> points);
inline Vec3 Average(std::initializer_list<Vec3> points) { return Average(std::span(points)); }

/// The mean position and visibility; presence is left at 0.
template <class Space>
BasicLandmark<Space> Average(std::span<const BasicLandmark<Space>> landmarks) {
    BasicLandmark<Space> sum;
    for (const auto& landmark : landmarks) {
        sum.Position += landmark.Position;
        sum.Visibility += landmark.Visibility;
    }
    const auto count = static_cast<float>(landmarks.size());
    return {sum.Position / count, sum.Visibility / count, 0};
}
template <class Space>
BasicLandmark<Space> Average(std::initializer_list<BasicLandmark<Space>> landmarks) {
    return Average<Space>(std::span(landmarks));
}

/// Not finite for a triangle without area.
inline Vec3 CalculateNormal(Vec3 p1, Vec3 p2, Vec3 p3) {
    const Vec3 normal = Cross(p2 - p1, p3 - p1);
    return normal / Length(normal);
}

template <class Interface>
Interface* GetInterface(const SceneObject* object, bool includingInactive) {
    return object && (includingInactive || object->IsActive()) ? object->Get<Interface>() : nullptr;
}

/// Active objects only, depth first.
std::vector<Transform*> GetAllChildrenAndSelf(Transform& parent);
std::vector<Transform*> GetAllChildrenAndNotSelf(Transform& parent);

}  // namespace tk::body::Helpers
