/*
 * Turns a polygon into the centre line of a closed track, a list of straights and arcs that is
 * laid out on first use and then shared. To get a pose, a distance is wrapped into the lap, its
 * leg is looked up, and the hills add height and pitch to the leg's flat point and heading. To get
 * a distance back, each leg gives its nearest place to the point and the closest one wins.
 */
#include "scenes/race/Circuit.h"

#include <vector>

namespace tk::scenes::circuit {
namespace {

/// The track is this polygon, driven clockwise, with each corner rounded off.
struct Corner {
    Vec3 point;
    float radius;
};
constexpr Corner kCorners[] = {{{-190, 0, 130}, 45},  {{190, 0, 130}, 48},  {{190, 0, -130}, 42}, {{85, 0, -130}, 40},
                               {{55, 0, -70}, 45},    {{115, 0, -5}, 42},   {{70, 0, 62}, 45},    {{-105, 0, 62}, 40},
                               {{-105, 0, -130}, 40}, {{-190, 0, -130}, 40}};
// It must lie on the side from the last corner to the first, which runs along +z, because the lap
// begins here with heading 0.
constexpr Vec3 kStartLine{-190, 0, 50};

struct Rise {
    Stretch stretch;
    float height;
};
constexpr Rise kRises[] = {{{kTurns.from, kTurns.to}, 5}, {{kHills.from, 1090}, 5}, {{1090, kHills.to}, 3.5f}};

/// A straight, or an arc.
struct Leg {
    float start, length;
    Vec3 from;
    float heading;    ///< radians
    float curvature;  ///< radians for each unit, positive to the right

    float HeadingAt(float along) const { return heading + curvature * along; }
    Vec3 PointAt(float along) const {
        // The chord of an arc points along the heading halfway through it. A straight must not
        // reach the division by its zero curvature.
        const float chord = curvature == 0 ? along : 2 * std::sin(curvature * along / 2) / curvature;
        return from + Vec3{std::sin(HeadingAt(along / 2)), 0, std::cos(HeadingAt(along / 2))} * chord;
    }
    float NearestAlong(Vec3 point) const {
        const Vec3 middle = PointAt(length / 2), offset = point - middle;
        const float sine = std::sin(HeadingAt(length / 2)), cosine = std::cos(HeadingAt(length / 2));
        const float ahead = offset.x * sine + offset.z * cosine, right = offset.x * cosine - offset.z * sine;
        // The angle around the arc's centre, which lies 1 / curvature to the right, turned back
        // into a length. Measured from the middle of the leg, the jump of atan2 falls on the far
        // side of the circle.
        const float past = curvature == 0 ? ahead : std::atan2(ahead * curvature, 1 - right * curvature) / curvature;
        return Clamp(length / 2 + past, 0, length);
    }
};

std::vector<Leg> LayOut() {
    std::vector<Leg> legs;
    Leg next{0, 0, kStartLine, 0, 0};
    const auto add = [&](float length, float curvature) {
        next.length = length;
        next.curvature = curvature;
        legs.push_back(next);
        next = {next.start + length, 0, next.PointAt(length), next.HeadingAt(length), 0};
    };
    for (std::size_t i = 0; i < std::size(kCorners); ++i) {
        const auto& [point, radius] = kCorners[i];
        const Vec3 onward = kCorners[(i + 1) % std::size(kCorners)].point - point;
        const float turn = SignedAngle(point - next.from, onward, kUp) * kDegToRad;
        // Rounding takes radius * tan(turn / 2) off each side of a corner. The first corner is a
        // right angle, so its straight is 80 - 45 = 35 long. A side must be longer than the cuts
        // at both its ends.
        add(Distance(next.from, point) - radius * std::tan(std::abs(turn) / 2), 0);
        add(radius * std::abs(turn), std::copysign(1 / radius, turn));
    }
    add(Distance(next.from, kStartLine), 0);
    return legs;
}

const std::vector<Leg>& Legs() {
    static const std::vector<Leg> legs = LayOut();
    return legs;
}

// The first leg starts at 0, so for a distance of 0 or more there is a leg before the one found.
const Leg& LegAt(float wrapped) { return *(std::ranges::upper_bound(Legs(), wrapped, {}, &Leg::start) - 1); }

float Elevation(float wrapped) {
    for (const auto& [stretch, height] : kRises) {
        if (!stretch.Contains(wrapped)) continue;
        // Level at both ends and highest midway: at 872.5, the middle of the turns, this is 2.5 *
        // (1 + 1) = 5.
        return height / 2 * (1 - std::cos(2 * kPi * InverseLerp(stretch.from, stretch.to, wrapped)));
    }
    return 0;
}

}  // namespace

float Length() { return Legs().back().start + Legs().back().length; }

float Heading(float distance) {
    const float wrapped = Repeat(distance, Length());
    const Leg& leg = LegAt(wrapped);
    return leg.HeadingAt(wrapped - leg.start) * kRadToDeg;
}

Pose At(float distance, float lateral, float height) {
    const float wrapped = Repeat(distance, Length());
    const Leg& leg = LegAt(wrapped);
    const float pitch = std::atan2(Elevation(wrapped - 1) - Elevation(wrapped + 1), 2.0f) * kRadToDeg;
    const Quat rotation = Quat::Euler(pitch, Heading(wrapped), 0);
    return {leg.PointAt(wrapped - leg.start) + rotation * kRight * lateral + kUp * (Elevation(wrapped) + height),
            rotation};
}

Spot Locate(Vec3 point) {
    // The legs lie at y = 0, so any height left in the point would count as lateral offset.
    point.y = 0;
    Spot nearest{0, INFINITY};
    for (const Leg& leg : Legs()) {
        const float along = leg.NearestAlong(point), heading = leg.HeadingAt(along);
        const Vec3 offset = point - leg.PointAt(along);
        if (tk::Length(offset) >= std::abs(nearest.lateral)) continue;
        const float side = offset.x * std::cos(heading) - offset.z * std::sin(heading);
        nearest = {leg.start + along, std::copysign(tk::Length(offset), side)};
    }
    return nearest;
}

}  // namespace tk::scenes::circuit
