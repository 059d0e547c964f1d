#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace tk {

/// A smooth path through knots, measured by distance so that equal shares of it are equally long.
class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<Vec3> points, bool isClosed = false);

    bool IsEmpty() const { return knots.empty(); }
    float Length() const { return distances.empty() ? 0 : distances.back(); }
    /// `share` runs from 0 to 1; outside that a closed path wraps and an open one holds its ends.
    Vec3 PointAt(float share) const;
    /// Of unit length, or zero on a path that goes nowhere.
    Vec3 DirectionAt(float share) const;

private:
    /// `knotPlace` counts knots: 1.5 lies between the second and the third.
    Vec3 Evaluate(float knotPlace) const;
    float KnotPlaceOf(float share) const;

    std::vector<Vec3> knots;
    std::vector<float> distances;  ///< from the start, at evenly spaced knot places
    bool closed = false;
};

/// Holds a path in its object's own space.
class SplineContainer : public Component {
public:
    Spline spline;
};

/// Carries its object along a container's path at an even speed.
class SplineAnimator : public Component {
public:
    Ref<SplineContainer> container;
    float duration = 1;  ///< seconds for the whole path
    bool loop = false;
    bool playOnAwake = false;
    bool easeInAndOut = false;
    Ref<Transform> lookAt;  ///< While set, the object faces this instead of along the path.

    void Play() { playing = true; }
    /// Puts the object at the start of the path.
    void Restart(bool autoplay);

    /// 0 at the start and 1 at the end; a loop counts on, one a round.
    float NormalizedTime() const { return progress; }
    void SetNormalizedTime(float value);

private:
    void Awake() override { playing = playing || playOnAwake; }
    void Update() override;

    float progress = 0;
    bool playing = false;
};

}  // namespace tk
