#pragma once

#include <vector>

#include "platform/math/Color.h"

namespace tk {

/// Colour and opacity along 0 to 1, blended as displayed between keys in order of time, and held beyond the end keys.
struct Gradient {
    template <class Value>
    struct Key {
        Value value;
        float time;
    };
    std::vector<Key<Color>> colorKeys;
    std::vector<Key<float>> alphaKeys;

    Color Evaluate(float time) const { return Blend(colorKeys, time, kWhite).WithAlpha(Blend(alphaKeys, time, 1.0f)); }

private:
    template <class Value>
    static Value Blend(const std::vector<Key<Value>>& keys, float time, Value withoutKeys) {
        if (keys.empty()) return withoutKeys;
        std::size_t next = 0;
        while (next + 1 < keys.size() && keys[next].time < time) ++next;
        const Key<Value>&before = keys[next > 0 ? next - 1 : 0], &after = keys[next];
        return Lerp(before.value, after.value, InverseLerp(before.time, after.time, time));
    }
};

}  // namespace tk
