#pragma once

#include <array>

#include "platform/math/Quat.h"

namespace tk::body {

/// Exponential smoothing. The first value passes unchanged.
class LowPassFilter {
public:
    explicit LowPassFilter(float alpha = 1, float initval = 0) : y(initval), s(initval) { setAlpha(alpha); }

    /// A factor outside (0, 1] is logged and ignored.
    void setAlpha(float alpha);
    float Filter(float value);
    float filterWithAlpha(float value, float alpha);
    bool hasLastRawValue() const { return initialized; }
    float lastRawValue() const { return y; }

private:
    float y, a = 1, s;
    bool initialized = false;
};

/// The 1-euro filter: a low-pass filter whose cutoff rises with the signal's speed. Given a value that is not finite,
/// or a time step that is not positive, it keeps its state and returns its last output.
class OneEuroFilter {
public:
    static constexpr float FREQUENCY_MULTIPLIER = 0.01f;

    /// A larger base frequency smooths more.
    explicit OneEuroFilter(float frequency = 1, float minimumCutoff = 1, float speedCoefficient = 0,
                           float derivativeCutoff = 1);

    /// A cutoff that is not positive is logged and ignored.
    void UpdateParams(float frequency, float minimumCutoff, float speedCoefficient, float derivativeCutoff);
    float Filter(float value, float deltaTime);
    float currValue() const { return current; }
    float prevValue() const { return previous; }

private:
    void setMinCutoff(float cutoff);
    void setBeta(float value) { beta = value; }
    void setDerivateCutoff(float cutoff);
    float alpha(float cutoff, float deltaTime) const;

    float baseFreq = 0, mincutoff = 0, beta = 0, dcutoff = 0;
    LowPassFilter x, dx;
    float current = 0, previous = 0;
};

/// One filter for each component of a value. Its frequency is in hundredths of the core filter's.
template <std::size_t Count>
class ComponentFilters {
public:
    explicit ComponentFilters(float frequency) { UpdateParams(frequency, 1, 0, 1); }

    void UpdateParams(float freq, float mincutoff, float beta, float dcutoff) {
        for (OneEuroFilter& filter : filters) {
            filter.UpdateParams(freq * OneEuroFilter::FREQUENCY_MULTIPLIER, mincutoff, beta, dcutoff);
        }
    }

protected:
    std::array<OneEuroFilter, Count> filters;
};

class OneEuroFilterFloat : public ComponentFilters<1> {
public:
    using ComponentFilters::ComponentFilters;
    float Filter(float input, float deltaTime) { return filters[0].Filter(input, deltaTime); }
};

class OneEuroFilterVector3 : public ComponentFilters<3> {
public:
    using ComponentFilters::ComponentFilters;
    Vec3 Filter(Vec3 input, float deltaTime);
};

class OneEuroFilterQuaternion : public ComponentFilters<4> {
public:
    using ComponentFilters::ComponentFilters;
    /// Takes the short way round. The result is not normalised.
    Quat Filter(Quat input, float deltaTime);
};

}  // namespace tk::body
