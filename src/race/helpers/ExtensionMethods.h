#pragma once

namespace tk::race::ExtensionMethods {

/// Maps `value` from the range `from1` to `to1` onto the range `from2` to `to2`, without clamping.
constexpr float Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

}  // namespace tk::race::ExtensionMethods
