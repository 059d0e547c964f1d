/*
 * Builds, applies and inverts 4x4 matrices stored as columns, for placing objects and for
 * perspective projection.
 */
#include "platform/math/Mat4.h"

namespace tk {
namespace {

Vec4 Extended(Vec3 v, float w) { return {v.x, v.y, v.z, w}; }

}  // namespace

Mat4 Mat4::Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const auto [x, y, z, w] = rotation;
    // The first three columns are where the rotated x, y and z axes end up, each stretched by its
    // own scale; the fourth is the position.
    return {{Vec4{1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0} * scale.x,
             Vec4{2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0} * scale.y,
             Vec4{2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0} * scale.z,
             Extended(position, 1)}};
}

Mat4 Mat4::Perspective(float verticalDegrees, float aspect, float nearClip, float farClip) {
    const float focal = 1 / std::tan(verticalDegrees * kDegToRad / 2);
    const float depth = farClip - nearClip;
    // The 1 in the third column copies z into w for the later divide. With clips at 1 and 3, depth
    // 1 gives (2 - 3) / 1 = -1 and depth 3 gives (6 - 3) / 3 = 1.
    return {{{focal / aspect, 0, 0, 0},
             {0, focal, 0, 0},
             {0, 0, (farClip + nearClip) / depth, 1},
             {0, 0, -2 * farClip * nearClip / depth, 0}}};
}

Vec3 Mat4::Project(Vec3 point) const {
    const Vec4 clip = *this * Extended(point, 1);
    // A point in the camera's own plane has w = 0 and cannot be divided, so it gives zero.
    return clip.w == 0 ? Vec3{} : clip.Xyz() / clip.w;
}

Vec3 Mat4::Normal(Vec3 normal) const {
    const Vec3 a = columns[0].Xyz(), b = columns[1].Xyz(), c = columns[2].Xyz();
    // The cross products form the cofactor matrix, which keeps normals perpendicular under uneven
    // scale. A mirroring matrix turns their sign, and the negative length below turns it back.
    const Vec3 turned = Cross(b, c) * normal.x + Cross(c, a) * normal.y + Cross(a, b) * normal.z;
    const float length = Length(turned);
    return length > 0 ? turned / (Mirrors() ? -length : length) : normal;
}

Mat4 Inverse(const Mat4& matrix) {
    const auto& [c0, c1, c2, c3] = matrix.columns;
    const Vec3 a = c0.Xyz(), b = c1.Xyz(), c = c2.Xyz(), d = c3.Xyz();
    Vec3 s = Cross(a, b), t = Cross(c, d), u = a * c1.w - b * c0.w, v = c * c3.w - d * c2.w;
    // The sum is the determinant. At zero its reciprocal is not finite, which the next line
    // catches.
    const float scale = 1 / (Dot(s, v) + Dot(t, u));
    if (!std::isfinite(scale)) return {{{}, {}, {}, {}}};
    for (Vec3* part : {&s, &t, &u, &v}) *part *= scale;
    const Vec3 r0 = Cross(b, v) + t * c1.w, r1 = Cross(v, a) - t * c0.w;
    const Vec3 r2 = Cross(d, u) + s * c3.w, r3 = Cross(u, c) - s * c2.w;
    return {{{r0.x, r1.x, r2.x, r3.x},
             {r0.y, r1.y, r2.y, r3.y},
             {r0.z, r1.z, r2.z, r3.z},
             {-Dot(b, t), Dot(a, t), -Dot(d, s), Dot(c, s)}}};
}

}  // namespace tk
