#pragma once

#include <vector>

namespace tk {

/// A smooth curve through keys in order of time. It holds its end values outside them.
struct Curve {
    struct Key {
        float time = 0, value = 0, slope = 0;
    };
    std::vector<Key> keys;

    /// Both presets run from (0, 0) to (1, 1).
    static Curve Linear() { return {{{0, 0, 1}, {1, 1, 1}}}; }
    static Curve EaseInOut() { return {{{0, 0, 0}, {1, 1, 0}}}; }

    float Evaluate(float time) const;
};

}  // namespace tk
