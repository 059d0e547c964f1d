/*
 * Builds rotations from angles, axes and directions, blends them and reads them back as Euler
 * angles. Most results pass through Normalized, so intermediate quaternions may carry any positive
 * common factor. Since q and -q are the same rotation, blending and measuring must allow for
 * either sign.
 */
#include "platform/math/Quat.h"

namespace tk {
namespace {

constexpr float kSameRotation = 0.999999f;

Quat Mix(Quat a, float weightA, Quat b, float weightB) {
    // Turning the sign of one side makes the blend take the shorter way round.
    if (Dot(a, b) < 0) weightB = -weightB;
    return Normalized(Quat{a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
                           a.w * weightA + b.w * weightB});
}

// `r`, `u` and `f` are the images of +x, +y and +z and must be perpendicular unit vectors. A half
// turn about y has r.x = -1, u.y = 1 and f.z = -1, so the third form gives (0, 4, 0, 0),
// normalized to (0, 1, 0, 0).
Quat FromAxes(Vec3 r, Vec3 u, Vec3 f) {
    // Of four equivalent forms, take the one whose largest term is far from zero.
    const float trace = r.x + u.y + f.z;
    if (trace > 0) return Normalized(Quat{u.z - f.y, f.x - r.z, r.y - u.x, 1 + trace});
    if (r.x >= u.y && r.x >= f.z) return Normalized(Quat{1 + r.x - u.y - f.z, r.y + u.x, r.z + f.x, u.z - f.y});
    if (u.y > f.z) return Normalized(Quat{u.x + r.y, 1 + u.y - r.x - f.z, f.y + u.z, f.x - r.z});
    return Normalized(Quat{f.x + r.z, f.y + u.z, 1 + f.z - r.x - u.y, r.y - u.x});
}

float WrappedDegrees(float radians) {
    const float degrees = radians * kRadToDeg;
    // -90 becomes 270, while a tiny negative rounding error becomes 0 and not almost 360.
    return degrees < -1e-4f ? degrees + 360 : std::max(degrees, 0.0f);
}

}  // namespace

Quat Quat::Euler(Vec3 degrees) {
    const Vec3 half = degrees * (kDegToRad / 2);
    // The rightmost factor acts first, hence z, then x, then y.
    return Quat{0, std::sin(half.y), 0, std::cos(half.y)} * Quat{std::sin(half.x), 0, 0, std::cos(half.x)} *
           Quat{0, 0, std::sin(half.z), std::cos(half.z)};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    if (unit == Vec3{}) return {};
    const float half = degrees * kDegToRad / 2;
    const Vec3 part = unit * std::sin(half);
    return {part.x, part.y, part.z, std::cos(half)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    // An infinite component leaves NaN after normalizing, so testing for zero alone would not be
    // enough.
    if (!IsFinite(forward) || forward == Vec3{}) return {};
    const Vec3 right = Normalized(Cross(Normalized(up), forward));
    // With `up` along `forward` there is no sideways direction to build on, so the shortest turn
    // is used.
    if (!IsFinite(right) || right == Vec3{}) return FromTo(kForward, forward);
    return FromAxes(right, Cross(forward, right), forward);
}

Quat Quat::FromTo(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    if (from == Vec3{} || to == Vec3{}) return {};
    const float cosine = Dot(from, to);
    // For opposite directions the cross product vanishes and gives no axis, so any perpendicular
    // one serves. The choice of kRight or kUp avoids one nearly parallel to `from`.
    if (cosine < -kSameRotation) return AngleAxis(180, Cross(from, std::abs(from.x) < 0.9f ? kRight : kUp));
    const Vec3 axis = Cross(from, to);
    // The parts are sin and 1 + cos of the angle, which normalize to its half-angle form: at 90
    // degrees both are 1, giving 45 degrees.
    return Normalized(Quat{axis.x, axis.y, axis.z, 1 + cosine});
}

Vec3 Quat::ToEuler() const {
    const Vec3 forward = *this * kForward;
    const float level = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    // Positive pitch looks down, so `forward.y` is negated.
    const float pitch = WrappedDegrees(std::atan2(-forward.y, level));
    const Vec3 right = *this * kRight;
    // Straight up or down, yaw and roll are the same turn; it is reported as yaw.
    if (level < 1e-4f) return {pitch, WrappedDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, WrappedDegrees(std::atan2(forward.x, forward.z)),
            WrappedDegrees(std::atan2(right.y, (*this * kUp).y))};
}

Quat Normalized(Quat q) {
    const float length = std::sqrt(Dot(q, q));
    // Written as a negation so that a NaN length also gives the identity.
    if (!(length > 1e-12f)) return {};
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

float Angle(Quat a, Quat b) {
    const float dot = std::abs(Dot(a, b));
    // Rounding can push the dot product above 1, where acos gives NaN. Turns below about 0.16
    // degrees count as none.
    return dot > kSameRotation ? 0 : 2 * std::acos(dot) * kRadToDeg;
}

Quat Lerp(Quat from, Quat to, float t) { return Mix(from, 1 - Clamp01(t), to, Clamp01(t)); }

Quat Slerp(Quat from, Quat to, float t) {
    const float dot = std::abs(Dot(from, to));
    // Over so small an arc both sine weights approach zero, and a straight blend is nearly the
    // same.
    if (dot > 0.9995f) return Lerp(from, to, t);
    const float arc = std::acos(dot);
    // The usual division by sin(arc) is left out because Mix normalizes the sum.
    return Mix(from, std::sin((1 - Clamp01(t)) * arc), to, std::sin(Clamp01(t) * arc));
}

}  // namespace tk
