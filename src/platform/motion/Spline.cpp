/*
 * Samples a smooth curve through the knots once, at construction, into a table of running
 * distances. Later queries turn a share of the length into a knot place through that table and
 * evaluate the curve there, which gives even speed. The animator advances its progress in each
 * update and poses its object from it, taking points and directions out of the container's space
 * into the world.
 */
#include "platform/motion/Spline.h"

namespace tk {
namespace {

constexpr int kSamplesPerSpan = 24;

}  // namespace

Spline::Spline(std::vector<Vec3> points, bool isClosed) : knots(std::move(points)), closed(isClosed) {
    if (knots.size() < 2) return;
    // A closed path has one span more, from the last knot back to the first: four knots make four
    // spans closed and three open.
    const int spans = static_cast<int>(knots.size()) - (closed ? 0 : 1);
    distances.push_back(0);
    Vec3 last = knots.front();
    for (int sample = 1; sample <= spans * kSamplesPerSpan; ++sample) {
        const Vec3 point = Evaluate(static_cast<float>(sample) / kSamplesPerSpan);
        distances.push_back(distances.back() + Distance(std::exchange(last, point), point));
    }
}

Vec3 Spline::PointAt(float share) const { return knots.empty() ? Vec3{} : Evaluate(KnotPlaceOf(share)); }

Vec3 Spline::DirectionAt(float share) const {
    if (knots.empty()) return {};
    const float place = KnotPlaceOf(share);
    // Measures the slope across a short stretch around the place. At the ends of an open path
    // Evaluate clamps one of the two places, so the stretch becomes one-sided but still gives a
    // direction.
    return Normalized(Evaluate(place + 0.02f) - Evaluate(place - 0.02f));
}

float Spline::KnotPlaceOf(float share) const {
    // A single knot, or knots that all coincide, have no length to divide by; place 0 is the first
    // knot.
    if (Length() <= 0) return 0;
    const float distance = (closed ? Repeat(share, 1) : Clamp01(share)) * Length();
    // The search leaves out the first and last entries, so that after[-1] and *after both exist
    // even at distance 0 or at the full length. A distance midway between entries 36 and 37 gives
    // (36 + 0.5) / 24, a knot place of about 1.52.
    const auto after = std::lower_bound(distances.begin() + 1, distances.end() - 1, distance);
    const auto sample = static_cast<float>(after - distances.begin() - 1);
    return (sample + InverseLerp(after[-1], *after, distance)) / kSamplesPerSpan;
}

Vec3 Spline::Evaluate(float knotPlace) const {
    const int count = static_cast<int>(knots.size());
    if (!closed) knotPlace = Clamp(knotPlace, 0, static_cast<float>(count - 1));
    const int span = static_cast<int>(std::floor(knotPlace));
    // The remainder of a negative number is negative in C++, hence the added count: with four
    // knots, -1 becomes 3, the last knot.
    const auto knot = [&](int i) { return knots[closed ? (i % count + count) % count : std::clamp(i, 0, count - 1)]; };
    const Vec3 from = knot(span), to = knot(span + 1);
    // Tangents as long as their own span keep the path from overshooting where knots are unevenly spaced.
    const float reach = Distance(from, to);
    const Vec3 leaving = Normalized(to - knot(span - 1)) * reach, arriving = Normalized(knot(span + 2) - from) * reach;
    const float t = knotPlace - static_cast<float>(span), rest = 1 - t;
    // At t = 0 only `from` is left and at t = 1 only `to`, so the path passes through its knots.
    return from + (to - from) * (t * t * (3 - 2 * t)) + leaving * (t * rest * rest) - arriving * (t * t * rest);
}

void SplineAnimator::Restart(bool autoplay) {
    playing = autoplay;
    SetNormalizedTime(0);
}

void SplineAnimator::SetNormalizedTime(float value) {
    // Stored before the check for a path, so time runs on even while there is nothing to follow.
    progress = value;
    if (!container || container->spline.IsEmpty()) return;
    float share = loop ? Repeat(value, 1) : value;
    if (easeInAndOut) share = SmoothStep(0, 1, share);
    const Mat4 toWorld = container->transform().Matrix();
    transform().SetPosition(toWorld.Point(container->spline.PointAt(share)));
    if (lookAt) {
        transform().LookAt(lookAt->Position());
    } else {
        transform().SetRotation(Quat::LookRotation(toWorld.Vector(container->spline.DirectionAt(share))));
    }
}

void SplineAnimator::Update() {
    if (!playing) return;
    // A duration of zero or less covers the whole path in one update.
    const float after = progress + (duration > 0 ? FrameTime() / duration : 1);
    playing = loop || after < 1;
    // Ends exactly at 1, whatever the last frame overshot: 0.95 + 0.1 gives 1. A loop keeps 1.05
    // instead, which is shown as a share of 0.05.
    SetNormalizedTime(playing ? after : 1);
}

}  // namespace tk
