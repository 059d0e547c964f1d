/*
 * Stores a raw value for each named axis and, before each update, moves a smoothed one towards it
 * at a limited speed.
 */
#include "platform/input/TouchAxes.h"

namespace tk {
namespace {

constexpr float kSmoothingRate = 8;  // per second

}  // namespace

void TouchAxes::Set(std::string_view axis, float value) {
    // NaN counts as 0. The first write to a name creates its axis.
    axes[std::string(axis)].raw = std::isnan(value) ? 0 : Clamp(value, -1, 1);
}

float TouchAxes::Raw(std::string_view axis) const { return Read(axis).raw; }

float TouchAxes::Smoothed(std::string_view axis) const { return Read(axis).smoothed; }

TouchAxes::Axis TouchAxes::Read(std::string_view axis) const {
    // Looks up without creating, so reading an unknown name leaves the map as it was.
    const auto found = axes.find(axis);
    return found == axes.end() ? Axis{} : found->second;
}

void TouchAxes::Run(Phase phase) {
    if (phase != Phase::BeforeUpdate) return;
    // A frame of 0.025 s allows a step of 0.2, so going from 0 to 1 takes five such frames.
    for (auto& [name, axis] : axes) axis.smoothed = MoveTowards(axis.smoothed, axis.raw, kSmoothingRate * FrameTime());
}

}  // namespace tk
