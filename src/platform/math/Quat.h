#pragma once

#include "platform/math/Vector.h"

namespace tk {

/// A rotation. `a * b` applies b first. Angles are degrees; Euler angles turn about z, then x, then y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// Turns +z onto `forward` and +y as close to `up` as it can. Identity for a zero or non-finite direction.
    static Quat LookRotation(Vec3 forward, Vec3 up = kUp);
    /// The shortest turn between two directions. Identity when either is zero.
    static Quat FromTo(Vec3 from, Vec3 to);

    /// Each angle in [0, 360).
    Vec3 ToEuler() const;

    friend constexpr bool operator==(Quat, Quat) = default;
    friend constexpr Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vec3 operator*(Quat q, Vec3 v) {
        const Vec3 axis{q.x, q.y, q.z};
        const Vec3 twice = Cross(axis, v) * 2;
        return v + twice * q.w + Cross(axis, twice);
    }
};

constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
constexpr Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
inline bool IsFinite(Quat q) { return std::isfinite(Dot(q, q)); }
/// Identity for the zero quaternion.
Quat Normalized(Quat q);
float Angle(Quat a, Quat b);
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);

/// Where something is and which way it faces.
struct Pose {
    Vec3 position;
    Quat rotation;

    friend constexpr Vec3 operator*(const Pose& pose, Vec3 local) { return pose.position + pose.rotation * local; }
    friend constexpr Pose operator*(const Pose& outer, const Pose& inner) {
        return {outer * inner.position, outer.rotation * inner.rotation};
    }
};

constexpr Pose Inverse(const Pose& pose) { return {Inverse(pose.rotation) * -pose.position, Inverse(pose.rotation)}; }

}  // namespace tk
