/*
 * Holds the shared colours as compile-time constants, with two helpers that blend a colour towards
 * kSnow or kInk to shade a model.
 */
#pragma once

#include "platform/math/Color.h"

/// The toy box's colours. Every scene takes its own from here.
namespace tk::scenes::palette {

constexpr Color kTomato = Color::Hex(0xF2594B);
constexpr Color kOrange = Color::Hex(0xFF9838);
constexpr Color kSun = Color::Hex(0xFFD23F);
constexpr Color kLime = Color::Hex(0x9BDB55);
constexpr Color kLeaf = Color::Hex(0x45B861);
constexpr Color kTeal = Color::Hex(0x26C4B6);
constexpr Color kSky = Color::Hex(0x6CC8FA);
constexpr Color kOcean = Color::Hex(0x3585E6);
constexpr Color kGrape = Color::Hex(0x9A6BE3);
constexpr Color kPink = Color::Hex(0xFF86B8);
constexpr Color kSand = Color::Hex(0xF5DCA0);
constexpr Color kWood = Color::Hex(0xB97A4B);
constexpr Color kCream = Color::Hex(0xFFF7E6);
constexpr Color kSnow = Color::Hex(0xFFFFFF);
constexpr Color kStone = Color::Hex(0xAEB6CC);
constexpr Color kSlate = Color::Hex(0x646C8C);
constexpr Color kInk = Color::Hex(0x2C2E52);

// The far end of the blend takes the colour's own alpha, so a see-through colour stays just as
// see-through. With the default share a channel at 0.5 becomes 0.65.
constexpr Color Lighter(Color color, float share = 0.3f) { return Lerp(color, kSnow.WithAlpha(color.a), share); }
// Ends at kInk, so a share of 1 gives dark blue and not black.
constexpr Color Darker(Color color, float share = 0.2f) { return Lerp(color, kInk.WithAlpha(color.a), share); }

}  // namespace tk::scenes::palette
