/*
 * Holds colours as floats for blending and as bytes for pixels, with ToColor32 and ToColor
 * converting between the two.
 */
#pragma once

#include <cstdint>

#include "platform/math/Scalar.h"

namespace tk {

/// Channels from 0 to 1, as displayed; alpha is not premultiplied.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    // Reads 0xRRGGBB and leaves alpha at 1: 0xFF8000 gives r = 1, g = 128 / 255, about 0.502, and
    // b = 0. Bits above the lowest 24 are ignored.
    static constexpr Color Hex(std::uint32_t rgb) {
        return {static_cast<float>(rgb >> 16 & 255) / 255, static_cast<float>(rgb >> 8 & 255) / 255,
                static_cast<float>(rgb & 255) / 255};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr bool operator==(Color, Color) = default;
    friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
};

constexpr Color kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1}, kClear{0, 0, 0, 0};

constexpr Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

/// One pixel: 8 bits a channel.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    friend constexpr bool operator==(Color32, Color32) = default;
};

inline Color32 ToColor32(Color color) {
    // Clamping comes before the cast, so 1.5 gives 255 and -1 gives 0. Because it rounds instead
    // of truncating, a byte survives ToColor and the way back.
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(std::lrint(Clamp01(channel) * 255)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

constexpr Color ToColor(Color32 pixel) {
    return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, pixel.a / 255.0f};
}

}  // namespace tk
