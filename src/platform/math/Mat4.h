#pragma once

#include "platform/math/Quat.h"

namespace tk {

/// Four columns; `a * b` applies b first. The default is the identity.
struct Mat4 {
    Vec4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    /// Scales, then turns, then moves.
    static Mat4 Compose(Vec3 position, Quat rotation = {}, Vec3 scale = kOne);
    static Mat4 Scaling(Vec3 scale) { return Compose({}, {}, scale); }
    /// Looks along +z and maps depth to -1 to 1.
    static Mat4 Perspective(float verticalDegrees, float aspect, float nearClip, float farClip);

    constexpr Vec4 operator*(Vec4 v) const {
        return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
    }
    constexpr Mat4 operator*(const Mat4& b) const {
        return {{*this * b.columns[0], *this * b.columns[1], *this * b.columns[2], *this * b.columns[3]}};
    }
    constexpr bool operator==(const Mat4&) const = default;

    constexpr Vec3 Point(Vec3 p) const { return (*this * Vec4{p.x, p.y, p.z, 1}).Xyz(); }
    constexpr Vec3 Vector(Vec3 v) const { return (*this * Vec4{v.x, v.y, v.z, 0}).Xyz(); }
    /// With the perspective divide.
    Vec3 Project(Vec3 point) const;
    /// The unit normal of a surface after this transformation.
    Vec3 Normal(Vec3 normal) const;
    bool Mirrors() const { return Dot(Cross(columns[0].Xyz(), columns[1].Xyz()), columns[2].Xyz()) < 0; }
};

/// All zero for a matrix that has no inverse.
Mat4 Inverse(const Mat4& matrix);

}  // namespace tk
