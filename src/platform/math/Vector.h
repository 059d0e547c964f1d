/*
 * Supplies the vector types and the free functions on them that the rest of the math code builds
 * on. Everything is passed and returned by value, and the compound operators are written in terms
 * of the plain ones. Functions that need a direction go through Normalized, which answers zero
 * when there is none, so callers can test for that.
 */
#pragma once

#include "platform/math/Scalar.h"

namespace tk {

struct Vec2 {
    float x = 0, y = 0;

    // Compares exactly, with no tolerance; a NaN component makes a vector unequal even to itself.
    friend constexpr bool operator==(Vec2, Vec2) = default;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return a * s; }
    // Division by zero is not caught: it leaves infinities or NaN, which IsFinite detects.
    friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
};

/// The frame is left-handed: x right, y up, z forward.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    // Exact as well, which suits the test against Vec3{} after Normalized, since that returns an
    // exact zero.
    friend constexpr bool operator==(Vec3, Vec3) = default;
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    constexpr Vec3& operator+=(Vec3 other) { return *this = *this + other; }
    constexpr Vec3& operator-=(Vec3 other) { return *this = *this - other; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
};

// For use with Mat4: w = 1 marks a point, which translation moves, and w = 0 a direction, which it
// does not.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    friend constexpr bool operator==(Vec4, Vec4) = default;
    friend constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    constexpr Vec3 Xyz() const { return {x, y, z}; }
};

constexpr Vec3 kRight{1, 0, 0}, kUp{0, 1, 0}, kForward{0, 0, 1}, kOne{1, 1, 1};

constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Multiplies component by component, unlike Dot, which sums the products.
constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec2 Lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * Clamp01(t); }
inline float Length(Vec2 v) { return std::sqrt(Dot(v, v)); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline Vec2 Normalized(Vec2 v) {
    const float length = Length(v);
    // A NaN length fails this comparison too and gives zero.
    return length > 1e-5f ? v / length : Vec2{};
}

constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters, as swapping the arguments turns the sign. In this frame Cross(kUp, kForward)
// is kRight.
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// The weight is clamped, so the result never runs past either end: t = 1.5 gives the same as t =
// 1.
constexpr Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * Clamp01(t); }
// Works on each axis separately, so the result can be a corner that is neither `a` nor `b`: (1, 5,
// 0) and (2, 3, 0) give (1, 3, 0).
constexpr Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
constexpr Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
// Spares the square root where a length is only compared, as with a radius of 1.
constexpr float LengthSquared(Vec3 v) { return Dot(v, v); }
inline float Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// A vector of length 0.00001 or less has no direction and gives zero.
inline Vec3 Normalized(Vec3 v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : Vec3{};
}
inline Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    // `normal` may have any length. If it is too short to have a direction, `unit` is zero and `v`
    // comes back unchanged.
    const Vec3 unit = Normalized(normal);
    return v - unit * Dot(v, unit);
}
inline Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = Distance(from, to);
    // Returns `to` itself once it is within reach, so repeated steps arrive exactly and do not
    // overshoot. From (0, 0, 0) to (10, 0, 0) with a step of 3 the result is (3, 0, 0). The test
    // for zero distance prevents a division by zero when `maxStep` is negative.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

/// Degrees, 0 to 180.
inline float Angle(Vec3 a, Vec3 b) { return std::atan2(Length(Cross(a, b)), Dot(a, b)) * kRadToDeg; }
// Positive when the turn from `from` to `to` agrees with `axis`: kForward to kRight about kUp is
// +90, and the reverse is -90. The size is the full angle between the two, not the angle seen
// along `axis`. Parallel and opposite vectors have no cross product and give 0 and +180.
inline float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return Dot(axis, Cross(from, to)) < 0 ? -Angle(from, to) : Angle(from, to);
}

}  // namespace tk
