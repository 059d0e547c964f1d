/*
 * Sorts a finished stroke into tap, swipe, circle or nothing, using its points, its duration and
 * the screen's diagonal. Recognize tries them in that order and the first match wins, so a quick
 * stroke that ends far from its start is a swipe even if it curves. Both circle tests measure the
 * stroke against the ring that RingThrough fits: the strict one wants a closed, even loop, the
 * loose one a mostly steady turn. Nothing is kept between calls.
 */
#include "spectator/tools/Gestures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tk::spectator {
namespace {

using Stroke = std::span<const Vec2>;

float PathLength(Stroke points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += Length(points[i] - points[i - 1]);
    return length;
}

/// The circle that a stroke runs round, and how far its points stray from it.
struct Ring {
    Vec2 centre;
    float radius = 0;
    float deviation = 0;
};

// The centre is the mean of the points, and the deviation is the standard deviation of their
// distances from it. Distances of 9 and 11 give radius 10, mean square 101 and deviation 1.
Ring RingThrough(Stroke points) {
    const float count = float(points.size());
    Ring ring;
    for (const Vec2 point : points) ring.centre += point / count;
    float meanSquare = 0;
    for (const Vec2 point : points) {
        const float distance = Length(point - ring.centre);
        ring.radius += distance / count;
        meanSquare += distance * distance / count;
    }
    // Rounding can push the difference just below zero on an even ring, and the root would then be
    // NaN.
    ring.deviation = std::sqrt(std::max(meanSquare - ring.radius * ring.radius, 0.0f));
    return ring;
}

// Signed angle between two directions, from -pi to pi, positive when counterclockwise with y up.
float Turn(Vec2 from, Vec2 to) { return std::atan2(from.x * to.y - from.y * to.x, Dot(from, to)); }

bool IsStrictCircle(Stroke points, float diagonal, const GestureSettings& settings) {
    if (points.size() < 12) return false;
    const Ring ring = RingThrough(points);
    // Signed turns add up, so doubling back cancels out. One full loop gives about 6.28.
    float sweep = 0;
    for (size_t i = 1; i < points.size(); ++i) sweep += Turn(points[i - 1] - ring.centre, points[i] - ring.centre);
    // With the default settings and a diagonal of 2000, the radius must reach 120 pixels. A ring
    // of radius 200 may then leave a gap of at most 24 pixels between its ends.
    return ring.radius >= std::max(settings.minCircleRadius * diagonal, 1.0f) &&
           std::abs(sweep) >= settings.minCircleTotalAngle &&
           Length(points.front() - points.back()) <= ring.radius * settings.closeLoopTolerance &&
           ring.deviation / std::max(ring.radius, 1.0f) <= settings.radiusVariance &&
           PathLength(points) >= 2 * std::numbers::pi_v<float> * ring.radius * settings.minCircleLengthFactor;
}

bool IsLooseCircle(Stroke points, float diagonal, const GestureSettings& settings) {
    if (points.size() < 8) return false;
    const auto [left, right] = std::ranges::minmax(points, {}, &Vec2::x);
    const auto [bottom, top] = std::ranges::minmax(points, {}, &Vec2::y);
    const float width = std::max(right.x - left.x, 1.0f);
    const float height = std::max(top.y - bottom.y, 1.0f);
    // A box of 300 by 30 has the ratio 0.1, under the default 0.15, and is dropped as a line.
    if (std::min(width, height) / std::max(width, height) < settings.looseLinearityReject) return false;
    const Ring ring = RingThrough(points);
    if (ring.radius < std::max(settings.looseMinRadiusFraction * diagonal, 1.0f)) return false;

    float sweep = 0, steps = 0, stepsWithTheSweep = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 from = points[i - 1] - ring.centre;
        const Vec2 to = points[i] - ring.centre;
        // A point almost on the centre has no usable direction.
        if (Dot(from, from) < 0.0001f || Dot(to, to) < 0.0001f) continue;
        const float turn = Turn(from, to);
        if (std::abs(turn) < 0.01f) continue;
        sweep += turn;
        ++steps;
        // The running sum already holds this turn. Turns of 0.5, 0.5 and -0.2 leave it at 0.8, so
        // two of three steps agree, which passes the default 0.65.
        if ((turn >= 0) == (sweep >= 0)) ++stepsWithTheSweep;
    }
    return std::abs(sweep) >= settings.looseMinSweepRadians &&
           (steps > 0 ? stepsWithTheSweep / steps : 0) >= settings.looseMinSameSign &&
           PathLength(points) >= std::max(std::abs(sweep), 0.001f) * ring.radius * settings.looseMinArcFactor;
}

}  // namespace

Gesture Recognize(Stroke points, float seconds, float screenDiagonal, const GestureSettings& settings) {
    if (points.empty()) return Gesture::None;
    const Vec2 travel = points.back() - points.front();
    const float tapReach = screenDiagonal * settings.tapMaxMoveFraction;
    // The path is checked as well as the travel, or a quick scribble that ends where it began
    // would pass as a tap.
    if (seconds <= settings.tapMaxTime && Length(travel) <= tapReach && PathLength(points) <= 2 * tapReach) {
        return Gesture::Tap;
    }
    if (seconds <= settings.maxSwipeTime && Length(travel) >= screenDiagonal * settings.minSwipeDistance) {
        if (std::abs(travel.x) > std::abs(travel.y)) return travel.x > 0 ? Gesture::SwipeRight : Gesture::SwipeLeft;
        return travel.y > 0 ? Gesture::SwipeUp : Gesture::SwipeDown;
    }
    const bool circle =
        (settings.circleMode != CircleMode::Loose && IsStrictCircle(points, screenDiagonal, settings)) ||
        (settings.circleMode != CircleMode::Strict && IsLooseCircle(points, screenDiagonal, settings));
    return circle ? Gesture::Circle : Gesture::None;
}

}  // namespace tk::spectator
