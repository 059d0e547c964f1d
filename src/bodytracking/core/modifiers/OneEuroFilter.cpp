/*
 * Smooths floats, vectors and quaternions over time with an adaptive low-pass filter. The raw rate
 * of change is smoothed first and its size sets the cutoff; cutoff and time step then give the
 * weight of the new value in a second low-pass. Vectors and quaternions use one such filter per
 * component. Results depend on the state left by earlier calls, so a filter must stay with one
 * signal.
 */
#include "bodytracking/core/modifiers/OneEuroFilter.h"

#include <utility>

#include "platform/device/Log.h"

namespace tk::body {

void LowPassFilter::setAlpha(float alpha) {
    if (alpha > 0 && alpha <= 1) {
        a = alpha;
    } else {
        LogError("alpha should be in (0.0., 1.0]");
    }
}

float LowPassFilter::Filter(float value) {
    if (!std::isfinite(value)) return s;
    // `s` is the smoothed value and `y` the raw one. With a = 0.25 and s = 8, an input of 12 gives
    // 9. `exchange` returns the old flag, so the first value is taken as it is.
    s = std::exchange(initialized, true) ? a * value + (1 - a) * s : value;
    y = value;
    return s;
}

float LowPassFilter::filterWithAlpha(float value, float alpha) {
    setAlpha(alpha);
    return Filter(value);
}

OneEuroFilter::OneEuroFilter(float frequency, float minimumCutoff, float speedCoefficient, float derivativeCutoff) {
    UpdateParams(frequency, minimumCutoff, speedCoefficient, derivativeCutoff);
}

void OneEuroFilter::UpdateParams(float frequency, float minimumCutoff, float speedCoefficient, float derivativeCutoff) {
    baseFreq = frequency;
    setMinCutoff(minimumCutoff);
    setBeta(speedCoefficient);
    setDerivateCutoff(derivativeCutoff);
}

float OneEuroFilter::Filter(float value, float deltaTime) {
    if (!std::isfinite(value) || !std::isfinite(deltaTime) || deltaTime <= 0) return current;
    previous = current;
    // Must come before `x` is filtered, because that replaces the last raw value with this one.
    const float derivative = x.hasLastRawValue() ? (value - x.lastRawValue()) / deltaTime : 0;
    const float speed = std::abs(dx.filterWithAlpha(derivative, alpha(dcutoff, deltaTime)));
    current = x.filterWithAlpha(value, alpha(mincutoff + beta * speed, deltaTime));
    return current;
}

void OneEuroFilter::setMinCutoff(float cutoff) {
    if (cutoff > 0) {
        mincutoff = cutoff;
    } else {
        LogError("mincutoff should be > 0");
    }
}

void OneEuroFilter::setDerivateCutoff(float cutoff) {
    if (cutoff > 0) {
        dcutoff = cutoff;
    } else {
        LogError("dcutoff should be > 0");
    }
}

// A base frequency of 0.4, a cutoff of 1 and a step of 0.02 give about 0.24. A longer step gives
// the new value more weight.
float OneEuroFilter::alpha(float cutoff, float deltaTime) const {
    // 1 / (1 + tau / period), with tau = 1 / (2 pi cutoff) and period = deltaTime / baseFreq.
    return 1 / (1 + baseFreq / (6.2831855f * cutoff * deltaTime));
}

Vec3 OneEuroFilterVector3::Filter(Vec3 input, float deltaTime) {
    auto& [x, y, z] = filters;
    // One component that is not finite holds back all three, so the result does not mix old and
    // new ones.
    if (!IsFinite(input)) return {x.currValue(), y.currValue(), z.currValue()};
    return {x.Filter(input.x, deltaTime), y.Filter(input.y, deltaTime), z.Filter(input.z, deltaTime)};
}

Quat OneEuroFilterQuaternion::Filter(Quat input, float deltaTime) {
    auto& [x, y, z, w] = filters;
    const Quat last{x.currValue(), y.currValue(), z.currValue(), w.currValue()};
    if (!IsFinite(input)) return last;
    const bool bothHaveDirection = std::min(Dot(last, last), Dot(input, input)) > 1e-10f;
    // A quaternion and its negative are the same rotation. After (0, 0, 0, 1), an input of (0, 0,
    // 0, -1) is negated and changes nothing; left as it is, it would draw w towards -1 through 0.
    const float sign = bothHaveDirection && Dot(last, input) < 0 ? -1 : 1;
    return {x.Filter(sign * input.x, deltaTime), y.Filter(sign * input.y, deltaTime),
            z.Filter(sign * input.z, deltaTime), w.Filter(sign * input.w, deltaTime)};
}

}  // namespace tk::body
