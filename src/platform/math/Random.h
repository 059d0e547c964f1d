#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/math/Vector.h"

namespace tk {

/// A small generator that gives the same numbers for the same seed everywhere. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : state(seed) {}

    std::uint64_t Bits();
    /// In [0, 1).
    float Value();
    float Range(float low, float high) { return low + (high - low) * Value(); }
    /// Both ends included.
    int Between(int low, int high);
    /// An index into `count` things; 0 when there are none.
    std::size_t Index(std::size_t count) { return count == 0 ? 0 : Bits() % count; }
    bool Chance(float probability) { return Value() < probability; }
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    /// 32 lower-case hexadecimal digits.
    std::string UniqueId();

private:
    std::uint64_t state;
};

/// Smooth noise from about 0 to 1, with features one unit wide.
float PerlinNoise(float x, float y);

}  // namespace tk
