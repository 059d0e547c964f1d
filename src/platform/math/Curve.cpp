/*
 * Evaluates a curve by cubic Hermite interpolation between the two keys around the given time.
 */
#include "platform/math/Curve.h"

#include <algorithm>

namespace tk {

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Key &from = *(next - 1), &to = *next;
    // `to` is strictly later than `time` and `from` is not, so `span` is above zero even where
    // keys share a time.
    const float span = to.time - from.time, t = (time - from.time) / span, rest = 1 - t;
    return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.slope * rest - to.slope * t);
}

}  // namespace tk
