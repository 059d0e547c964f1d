/*
 * Moves output landmarks towards their targets, either by a share of the distance that depends on
 * the frame time or through 1-euro filters. The first way starts from the caller's last output and
 * keeps no state of its own. The second overwrites the output from its filters, so its memory is
 * in those and not in `current`.
 */
#include "bodytracking/core/modifiers/OutputModifiers.h"

namespace tk::body {

void SimpleSmooth::Approach(auto& current, const auto& target, float deltaTime) const {
    // At speed 10 and a frame of 0.02 s this covers a fifth of the remaining way.
    const Vec3 next = Lerp(current.Position, target.Position, speed * deltaTime);
    // The result is the start of the next frame, so a position that is not finite would persist;
    // the last one is kept instead.
    if (IsFinite(next)) current.Position = next;
    current.Visibility = Lerp(current.Visibility, target.Visibility, occlusionMeasuresSpeed * deltaTime);
    current.Presence = Lerp(current.Presence, target.Presence, occlusionMeasuresSpeed * deltaTime);
}

void SimpleSmooth::Modify(int, Landmark& current, Landmark& target, bool& stayAlive, float deltaTime) {
    if (!enable) return;
    Approach(current, target, deltaTime);
    // Compares squares: the group is held while this landmark is still more than 0.1 from its
    // target.
    if (waitBeforeTimeout && LengthSquared(current.Position - target.Position) > 0.01f) stayAlive = true;
}

void SimpleSmooth::Modify(int, NormalizedLandmark& current, NormalizedLandmark& target, bool&, float deltaTime) {
    if (enable) Approach(current, target, deltaTime);
}

void EuroSmooth::Modify(int dataIndex, Landmark& current, Landmark& target, bool&, float deltaTime) {
    Reserve(dataIndex + 1);
    current = {positionFilters.at(dataIndex).Filter(target.Position, deltaTime),
               visibilityFilters[dataIndex].Filter(target.Visibility, deltaTime),
               presenceFilters[dataIndex].Filter(target.Presence, deltaTime)};
}

void EuroSmooth::Modify(int dataIndex, NormalizedLandmark& current, NormalizedLandmark& target, bool&,
                        float deltaTime) {
    Reserve(dataIndex + 1);
    current = {normalizedPositionFilters.at(dataIndex).Filter(target.Position, deltaTime),
               normalizedVisibilityFilters[dataIndex].Filter(target.Visibility, deltaTime),
               normalizedPresenceFilters[dataIndex].Filter(target.Presence, deltaTime)};
}

void EuroSmooth::Reserve(int count) {
    // All six lists grow together, so the size of one stands for the rest. Existing filters keep
    // their state and the frequency they were made with.
    if (count <= std::ssize(positionFilters)) return;
    for (auto* filters : {&positionFilters, &normalizedPositionFilters}) {
        filters->resize(count, OneEuroFilterVector3(positionFrequency));
    }
    for (auto* filters :
         {&presenceFilters, &visibilityFilters, &normalizedPresenceFilters, &normalizedVisibilityFilters}) {
        filters->resize(count, OneEuroFilterFloat(occlusionMeasuresFrequency));
    }
}

}  // namespace tk::body
