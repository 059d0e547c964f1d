#pragma once

#include <algorithm>
#include <cmath>

namespace tk {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

/// Unlike std::clamp this accepts any bounds, and turns a NaN into `low`.
constexpr float Clamp(float value, float low, float high) { return value > high ? high : value > low ? value : low; }
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

/// Every Lerp keeps its weight within 0 to 1.
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return Lerp(from, to, t * t * (3 - 2 * t));
}
constexpr float MoveTowards(float from, float to, float maxStep) { return from + Clamp(to - from, -maxStep, maxStep); }

/// Wraps into 0 to `length`, negative values too.
inline float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0, length); }
inline float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

/// The shorter turn between two headings: degrees in (-180, 180].
inline float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}
inline float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

/// Halves go to the even neighbour; what an int cannot hold saturates.
inline int RoundToInt(float value) { return static_cast<int>(std::nearbyint(Clamp(value, -2e9f, 2e9f))); }

}  // namespace tk
