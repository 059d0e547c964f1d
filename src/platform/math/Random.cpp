/*
 * Draws every random value from Bits, which steps a 64-bit state and scrambles it, so the order of
 * calls decides the results.
 */
#include "platform/math/Random.h"

#include <fmt/format.h>
#include <stb_perlin.h>

namespace tk {

std::uint64_t Random::Bits() {
    std::uint64_t mixed = state += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ mixed >> 30) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ mixed >> 27) * 0x94d049bb133111eb;
    return mixed ^ mixed >> 31;
}

// The top 24 bits fit a float exactly, so the largest result stays below 1.
float Random::Value() { return static_cast<float>(Bits() >> 40) / (1 << 24); }

int Random::Between(int low, int high) {
    if (high <= low) return low;
    // Counted in 64 bits because the full int range would overflow an int; -2 to 3 gives 6 values.
    const auto count = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(Bits() % count));
}

Vec2 Random::InsideUnitCircle() {
    const float angle = Range(0, 2 * kPi);
    // The square root spreads points evenly over the area: a quarter of them fall within radius
    // 0.5.
    return Vec2{std::cos(angle), std::sin(angle)} * std::sqrt(Value());
}

Vec3 Random::InsideUnitSphere() {
    while (true) {
        // Points in the cube's corners are drawn again, so the number of Bits calls varies.
        const Vec3 point{Range(-1, 1), Range(-1, 1), Range(-1, 1)};
        if (LengthSquared(point) <= 1) return point;
    }
}

std::string Random::UniqueId() {
    // Drawn in its own statement because the order in which arguments are evaluated is not fixed.
    const std::uint64_t high = Bits();
    return fmt::format("{:016x}{:016x}", high, Bits());
}

float PerlinNoise(float x, float y) { return Clamp01(0.5f + 0.7f * stb_perlin_noise3(x, y, 0, 0, 0, 0)); }

}  // namespace tk
