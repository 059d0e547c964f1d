/*
 * Works out how far to lift a body, from its hips and its lowest landmark, before the landmarks
 * themselves are changed.
 */
#include "bodytracking/core/modifiers/TargetModifiers.h"

namespace tk::body {

void PinAtMinimum::PreCalculate(float deltaTime, int /*dataCount*/) {
    if (!enable || !optionalGroundTransform) return;
    const auto height = [&](PoseLandmarks landmark) { return provider.Get(0, landmark).Position.y; };
    // With the hips at 0 and the lowest landmark at -0.9, the lift is 0.9.
    const float raw = (height(PoseLandmarks::LEFT_HIP) + height(PoseLandmarks::RIGHT_HIP)) / 2 - LowestHeight(provider);
    const float next = shouldSmooth ? Lerp(offset, raw, smooth * deltaTime) : raw;
    if (std::isfinite(next)) offset = next;
}

float LowestHeight(const IProvider<PoseLandmarks, Landmark>& pose) {
    // Stays infinite for a pose without landmarks, which the finite check in PreCalculate turns
    // away.
    float lowest = std::numeric_limits<float>::infinity();
    for (int index = 0, count = pose.DataCount(); index < count; ++index) {
        lowest = std::min(lowest, pose.Get(0, index).Position.y);
    }
    return lowest;
}

}  // namespace tk::body
