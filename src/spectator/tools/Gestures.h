#pragma once

#include <span>

#include "platform/math/Vector.h"

namespace tk::spectator {

/// The first five values are the gesture indices that obstacles ask for.
enum class Gesture { Tap, SwipeUp, SwipeDown, SwipeRight, SwipeLeft, Circle, None };

enum class CircleMode { Loose, Strict, Both };

/// What counts as which gesture. Distances are fractions of the screen's diagonal, times seconds, angles radians.
struct GestureSettings {
    float tapMaxTime = 0.25f;
    float tapMaxMoveFraction = 0.015f;
    float minSwipeDistance = 0.08f;
    float maxSwipeTime = 0.6f;

    CircleMode circleMode = CircleMode::Loose;
    float minCircleRadius = 0.06f;
    float closeLoopTolerance = 0.12f;
    float radiusVariance = 0.35f;
    float minCircleTotalAngle = 5;
    float minCircleLengthFactor = 0.75f;

    float looseMinSweepRadians = 3;
    float looseMinSameSign = 0.65f;
    float looseLinearityReject = 0.15f;
    float looseMinRadiusFraction = 0.04f;
    float looseMinArcFactor = 0.5f;
};

/// Names the stroke that a finger drew through `points` (pixels, y up) in `seconds`.
Gesture Recognize(std::span<const Vec2> points, float seconds, float screenDiagonal, const GestureSettings& settings);

}  // namespace tk::spectator
