/*
 * Small value types for areas, rays and boxes, built on the vectors.
 */
#pragma once

#include "platform/math/Vector.h"

namespace tk {

/// (x, y) is the lower left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    friend constexpr bool operator==(Rect, Rect) = default;
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // The left and lower edges belong to the rectangle, the others do not, so rectangles side by
    // side never both contain a point.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct Ray {
    Vec3 origin;
    Vec3 direction = kForward;  ///< unit length

    constexpr Vec3 At(float distance) const { return origin + direction * distance; }
};

/// A box along the axes.
struct Bounds {
    // The default is a single point at the origin, which Include then keeps inside. To bound
    // points elsewhere, start with both corners at the first one.
    Vec3 min, max;

    constexpr Vec3 Center() const { return (min + max) / 2; }
    constexpr Vec3 Size() const { return max - min; }
    constexpr void Include(Vec3 point) { *this = {tk::Min(min, point), tk::Max(max, point)}; }
};

}  // namespace tk
