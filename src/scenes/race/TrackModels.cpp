/*
 * Assembles the props along the track and the underwater tunnel from simple solids, flat patches,
 * outlines and lathed shapes, each returned as a Model by value. Calls chained after a part work
 * on that part and in the order written, so a part is sized first and put in its place last. The
 * props are built around their own origin and put on the road by the caller, while the tunnel
 * functions get their points from At() and so are in place already. Nothing is kept between calls,
 * and the sea life draws from a fixed seed, so equal arguments give equal shapes.
 */
#include "scenes/race/TrackModels.h"

#include "scenes/look/Mascot.h"
#include "scenes/look/Palette.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace circuit;

// The brick wall and the grandstand wrap their index with % 7, so a colour added or removed here
// means changing those numbers too.
constexpr Color kRainbow[] = {kTomato, kOrange, kSun, kLime, kSky, kGrape, kPink};
constexpr float kPaint = 0.05f;  ///< how far paint lies above the road

/// Calls `each` with the distance of every step of a stretch, and the step's number.
template <class Each>
void Along(Stretch stretch, int steps, Each each) {
    // Both ends are visited, which makes steps + 1 calls: -14 to 14 in 6 steps gives seven, about
    // 4.67 apart. Zero steps would divide zero by zero, so pass at least one.
    for (int i = 0; i <= steps; ++i)
        each(Lerp(stretch.from, stretch.to, static_cast<float>(i) / static_cast<float>(steps)), i);
}

/// Points along +y.
std::vector<Vec2> Chevron(float width, float depth) {
    return {{0, depth}, {width / 2, 0}, {width / 2, -depth}, {0, 0}, {-width / 2, -depth}, {-width / 2, 0}};
}

// Faces up, and the y of `center` and `size` runs along z. Patches that overlap need different
// heights, or they would flicker through each other, so callers pass different multiples of
// kPaint.
void AddPatch(Model& model, Vec2 center, Vec2 size, float height, Color color) {
    const Vec2 low = center - size / 2, high = center + size / 2;
    model.Quad({low.x, height, low.y}, {low.x, height, high.y}, {high.x, height, high.y}, {high.x, height, low.y},
               color);
}

// Looks towards -x. The eye is on the -z side alone, which is the side that a kart driving along
// +z sees.
Model FishModel(Color color) {
    Model fish;
    fish.Ball(1, color, 8).Scaled({1.3f, 0.9f, 0.4f});
    fish.Extrusion({{0.9f, 0}, {2.1f, 0.8f}, {1.8f, 0}, {2.1f, -0.8f}}, 0, Lighter(color));
    fish.Ball(0.24f, kSnow, 5).At({-0.65f, 0.2f, -0.25f});
    fish.Ball(0.13f, kInk, 4).At({-0.7f, 0.2f, -0.44f});
    return fish;
}

Model CoralModel(Color color) {
    Model coral;
    coral.Rod({}, {0, 4.5f, 0}, 0.5f, color, 5);
    coral.Rod({0, 1.2f, 0}, {1.5f, 3.4f, 0}, 0.42f, Lighter(color, 0.15f), 5).Mirrored();
    return coral;
}

Model SeaweedModel() {
    Model weed;
    weed.Extrusion({{-0.5f, 0}, {-1, 2}, {0, 4}, {-0.6f, 6}, {0.4f, 8}, {0.4f, 6}, {1, 4}, {0.1f, 2}, {0.5f, 0}}, 0,
                   kLime);
    return weed;
}

/// The tunnel bulges in its middle. `around` runs from 0 on the left to 1 on the right.
Vec3 OnTunnel(float distance, float around) {
    // The root makes the tunnel widen quickly behind its mouth: a quarter of the way in, the sine
    // is 0.71 and the bulge already 0.84, so the half-width is about 30 of at most 33. Rounding
    // can bring the sine just below zero at the far end, where the root would give NaN without the
    // max.
    const float bulge = std::sqrt(std::max(std::sin(kPi * InverseLerp(kTunnel.from, kTunnel.to, distance)), 0.0f));
    return At(distance, -std::cos(around * kPi) * Lerp(15, 33, bulge),
              std::sin(around * kPi) * Lerp(15, 23, bulge) + kLandLevel)
        .position;
}

// Draws the shell as 14 by 12 quads. Swapping `from` and `to` reverses the corners and so the side
// that a quad faces: inwards for the driver, outwards for the glass.
void AddTunnelShell(Model& model, bool inside) {
    constexpr int kSteps = 14, kSides = 12;
    const float step = (kTunnel.to - kTunnel.from) / kSteps;
    // Along yields the near edge of each quad, so it stops one step before the end: 13 steps
    // between 14 edges are exactly `step` long. The sides below work the same way.
    Along({kTunnel.from, kTunnel.to - step}, kSteps - 1, [&](float near, int) {
        Along({0, 1 - 1.0f / kSides}, kSides - 1, [&](float left, int) {
            const float right = left + 1.0f / kSides, from = inside ? right : left, to = inside ? left : right;
            const Color water = Lerp(kOcean, kSky, std::sin((left + right) / 2 * kPi));
            model
                .Quad(OnTunnel(near, from), OnTunnel(near + step, from), OnTunnel(near + step, to), OnTunnel(near, to),
                      inside ? water : water.WithAlpha(0.4f))
                .Sunlit();
        });
        // Leaves this step's lambda, not the function. The sand floor that follows is for the
        // inside view alone, and its 0.15 lifts it clear of the lawn, which lies at kLandLevel
        // too.
        if (!inside) return;
        model.Quad(OnTunnel(near, 0) + kUp * 0.15f, OnTunnel(near + step, 0) + kUp * 0.15f,
                   OnTunnel(near + step, 1) + kUp * 0.15f, OnTunnel(near, 1) + kUp * 0.15f, kSand);
    });
}

}  // namespace

void Sweep(Model& model, Stretch stretch, const std::vector<Vec2>& section, Color color) {
    // The section stays open, and fewer than two points draw nothing. The track is sampled at the
    // two ends of the stretch and is straight in between, so a caller has to cut a bend into short
    // stretches.
    for (std::size_t i = 0; i + 1 < section.size(); ++i) {
        const auto point = [](float distance, Vec2 offset) { return At(distance, offset.x, offset.y).position; };
        model.Quad(point(stretch.from, section[i]), point(stretch.to, section[i]), point(stretch.to, section[i + 1]),
                   point(stretch.from, section[i + 1]), color);
    }
}

// The exact comparison works because callers pass the values of kColourGates themselves. Any
// distance other than the first gate's gives teal.
Color ColourOfGate(float distance) { return distance == kColourGates.front() ? kPink : kTeal; }

Model ArchModel(Color color) {
    // An odd number, so that both feet of the arch get the thicker, coloured piece.
    constexpr int kPieces = 13;
    const auto point = [](int i) {
        const float angle = kPi * static_cast<float>(i) / kPieces;
        return Vec3{std::cos(angle), std::sin(angle), 0} * 14.5f;
    };
    Model arch;
    for (int i = 0; i < kPieces; ++i) arch.Rod(point(i), point(i + 1), i % 2 ? 0.85f : 1.05f, i % 2 ? kSnow : color, 6);
    return arch;
}

Model StartGateModel() {
    constexpr int kColumns = 16;
    constexpr float kSquare = 1.5f;
    Model gate;
    gate.Cylinder(1.2f, 15, kTomato, 10).At({13.4f, 7.5f, 0}).Mirrored();
    gate.Cylinder(1.8f, 1.6f, kSun, 10, 0.4f).At({13.4f, 0.6f, 0}).Mirrored();
    gate.Extrusion(StarOutline(2.2f, 1.1f), 0.9f, kSun).At({13.4f, 16.6f, 0}).Mirrored();
    gate.Box({26, 4, 0.8f}, kTomato, 0.3f).At({0, 12.25f, 0});
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < 2; ++row) {
            // Columns run from -7.5 to 7.5 and rows from -0.5 to 0.5, so the chequers are centred
            // and 24 wide. The boxes are deeper than the beam and show on both its faces. On the
            // road the same pattern is stretched by kHalfWidth / 12, which makes it exactly as
            // wide as the road.
            const Vec2 center = Vec2{static_cast<float>(column) - 7.5f, static_cast<float>(row) - 0.5f} * kSquare;
            const Color color = (column + row) % 2 ? kInk : kSnow;
            gate.Box({kSquare, kSquare, 1}, color).At({center.x, 12.25f + center.y, 0});
            AddPatch(gate, {center.x * kHalfWidth / 12, center.y}, {kSquare * kHalfWidth / 12, kSquare}, 2 * kPaint,
                     color);
        }
    }
    return gate;
}

Model BendSignModel(float side) {
    Model sign;
    sign.Box({0.5f, 4, 0.4f}, kSnow).At({2, 1, 0.4f}).Mirrored();
    sign.Box({6.4f, 4.2f, 0.5f}, kSun).At({0, 4.4f, 0}).Sunlit();
    // The board's front is at z = -0.25, so -0.32 puts the arrow just before it, on the side that
    // the kart comes from.
    sign.Extrusion(ArrowOutline(5, 3.4f), 0, kTomato).Turned({0, 0, -90 * side}).At({0, 4.4f, -0.32f}).Sunlit();
    return sign;
}

Model RoadArrowModel(Color color) {
    Model arrow;
    // Turning by 90 degrees about x lays the chevron down, and its tip goes from +y to +z, the
    // driving direction.
    arrow.Extrusion(Chevron(5.4f, 1.7f), 0, color).Turned({90, 0, 0}).At({0, 2 * kPaint, 0});
    return arrow;
}

Model BoostPadModel() {
    Model pad;
    AddPatch(pad, {}, {2 * kHalfWidth, 13}, 1.5f * kPaint, kOrange);
    for (const float x : {-kLaneWidth, 0.0f, kLaneWidth}) {
        // Each arrow brings its own lift of 2 * kPaint, so with this one it lies at 0.15, above
        // the patch at 0.075.
        for (const float z : {-4.0f, 0.0f, 4.0f}) pad.Add(RoadArrowModel(z == 0 ? kSnow : kSun)).At({x, kPaint, z});
    }
    return pad;
}

Model RampModel(const Ramp& ramp) {
    const Color color = ramp.height > 2 ? kGrape : kTeal;
    const Vec3 slope{0, ramp.height, ramp.length};
    Model model;
    // The profile is drawn with its length along x, and the turn by -90 degrees brings that onto
    // +z, so the ramp rises in the driving direction.
    model.Extrusion({{0, 0}, {ramp.length, ramp.height}, {ramp.length, 0}}, 2 * kRampHalfWidth, color)
        .Turned({0, -90, 0});
    model.Rod({kRampHalfWidth, 0, 0}, slope + kRight * kRampHalfWidth, 0.3f, kSun, 6).Mirrored();
    for (const float share : {0.25f, 0.5f, 0.75f}) {
        // LookRotation tilts the arrow along the slope, so its small lift clears the surface at
        // each of the three places.
        model.Add(RoadArrowModel(kSnow)).Scaled({1.2f, 1, 0.7f}).Placed({slope * share, Quat::LookRotation(slope)});
    }
    return model;
}

Model BrickWallModel() {
    constexpr float kBrick = kLaneWidth / 3;
    Model wall;
    for (int row = 0; row < 3; ++row) {
        for (int brick = 0; brick < 3 - row; ++brick) {
            // Rows hold 3, 2 and 1 bricks, each row shifted by half a brick: x is -1, 0, 1, then
            // -0.5, 0.5, then 0 brick widths. The cast comes before the division, which would
            // otherwise drop the halves.
            const Vec3 place{(static_cast<float>(2 * brick + row) / 2 - 1) * kBrick,
                             0.7f + 1.4f * static_cast<float>(row), 0};
            // Gives the indices 0, 2, 4, then 3, 5, then 6, so no two of the six bricks share a
            // colour.
            const Color color = kRainbow[(2 * brick + 3 * row) % 7];
            wall.Box({kBrick - 0.06f, 1.36f, 2}, color, 0.14f).At(place);
            for (const float x : {-0.6f, 0.6f}) wall.Cylinder(0.36f, 0.3f, color, 8).At(place + Vec3{x, 0.8f, 0});
        }
    }
    return wall;
}

Model FuelStationModel() {
    Model pump;
    pump.Box({3.2f, 6.4f, 2.4f}, kTomato, 0.5f).At({0, 3, 0});
    pump.Box({2.3f, 1.7f, 0.3f}, kCream, 0.14f).At({0, 4.8f, -1.15f});
    pump.Rod({-1.6f, 4.5f, 0}, {-2.5f, 1.8f, 0}, 0.22f, kInk, 5);
    Model station = ArchModel(kLeaf);
    // The hose hangs on the pump's -x side, so on the right of the road it faces the road, and
    // mirroring makes the left pump do the same.
    station.Add(pump).At({15.5f, 0, -5}).Mirrored();
    AddPatch(station, {}, {2 * kHalfWidth, 14}, 1.5f * kPaint, kLeaf);
    for (const float x : {-kLaneWidth, 0.0f, kLaneWidth}) {
        // Disc and triangle together form a drop that points ahead. They share one height, which
        // doesn't show because they share one colour as well.
        station.Disc(1.9f, kSnow, 14).At({x, 3 * kPaint, -1.5f});
        station.Extrusion({{-1.7f, 0.8f}, {0, 5}, {1.7f, 0.8f}}, 0, kSnow)
            .Turned({90, 0, 0})
            .At({x, 3 * kPaint, -1.5f});
    }
    return station;
}

Model ThunderCloudModel() {
    Model cloud;
    cloud.Ball(3.2f, kStone, 10).Scaled({1.2f, 0.85f, 1}).At({0, 11, 0});
    cloud.Ball(2.3f, Darker(kStone, 0.1f), 8).At({3.7f, 10.3f, 0}).Mirrored();
    cloud
        .Extrusion({{0.2f, 0}, {1.6f, 0}, {0.6f, -1.9f}, {1.6f, -1.9f}, {-1, -5.2f}, {-0.2f, -2.9f}, {-1.2f, -2.9f}},
                   0.4f, kSun)
        .At({0, 8.8f, 0});
    // The two puddles overlap, so the inner one lies one kPaint higher.
    cloud.Disc(5, kGrape, 16).Scaled({1, 1, 1.5f}).At({0, 2 * kPaint, 0});
    cloud.Disc(2.4f, Lighter(kGrape), 12).Scaled({1, 1, 1.5f}).At({-1, 3 * kPaint, 1});
    return cloud;
}

Model GrandstandModel() {
    Model stand;
    for (int tier = 0; tier < 2; ++tier) {
        const float height = 2.2f + 2.4f * static_cast<float>(tier), x = -3.6f * static_cast<float>(tier);
        stand.Box({3.6f, height, 34}, tier ? kOcean : kSky).At({x, height / 2, 0});
        Along({-14, 14}, 6, [&](float z, int seat) {
            // Stepping by 3 through seven colours gives 0, 3, 6, 2, 5, 1, 4, so a row of seven has
            // no repeats, and the tier's shift of 2 keeps the egglet behind from matching. At 115
            // degrees they look across the road and a little towards the karts that are coming.
            stand.Add(EggletModel(kRainbow[(seat * 3 + tier * 2) % 7], 7))
                .Scaled(3)
                .Turned({0, 115, 0})
                .At({x, height, z});
        });
    }
    // Seven stripes, 5 apart and 5 wide, meet edge to edge.
    Along({-15, 15}, 6, [&](float z, int stripe) {
        stand.Box({10, 0.4f, 5}, stripe % 2 ? kSnow : kTomato).Turned({0, 0, -10}).At({-1.8f, 12, z});
    });
    for (const float z : {-16.5f, 16.5f}) stand.Box({0.6f, 12.6f, 0.6f}, kSnow).At({-5, 6.3f, z});
    return stand;
}

Model CottageModel(Color roof) {
    Model cottage;
    cottage.Box({12, 8, 10}, kCream).At({0, 4, 0});
    cottage.Extrusion({{-7.5f, 0}, {0, 6}, {7.5f, 0}}, 11.5f, roof).At({0, 7.8f, 0});
    // Door and windows are boxes that run through the whole house and stick out 0.15 at each end,
    // so one box serves two opposite walls.
    cottage.Box({2.8f, 5, 10.3f}, kWood).At({0, 2.5f, 0});
    cottage.Box({2.4f, 2.4f, 10.3f}, kSky).At({3.8f, 4.6f, 0}).Mirrored();
    cottage.Box({12.3f, 2.4f, 3.4f}, kSky).At({0, 4.6f, 0});
    cottage.Box({1.8f, 4, 1.8f}, kSand).At({3.6f, 12, 1});
    return cottage;
}

Model WindmillModel() {
    Model mill;
    mill.Cone(7, 4.5f, 22, kCream, 10).At({0, 11, 0});
    mill.Cone(6, 0, 7, kTomato, 10).At({0, 25.5f, 0});
    mill.Box({3, 5, 2}, kWood).At({0, 2.5f, -6});
    mill.Ball(1.3f, kSun, 6).At({0, 21, -6.6f});
    for (const float angle : {25.0f, 115.0f, 205.0f, 295.0f}) {
        // The order matters: the sail is first moved out from the hub, then turned about it, then
        // lifted to the hub's height. It reaches from 2 to 14 off the hub.
        mill.Box({3.6f, 12, 0.4f}, kOcean).At({1.2f, 8, 0}).Turned({0, 0, angle}).At({0, 21, -6.8f});
    }
    return mill;
}

Model BalloonModel(Color color) {
    Model balloon;
    // Each band starts at the point where the last one ended, (7, 13) and (7, 17), so that no gap
    // shows between the colours.
    balloon.Lathe({{1.6f, 5}, {5, 9}, {7, 13}}, color, 10);
    balloon.Lathe({{7, 13}, {7.3f, 15}, {7, 17}}, kSnow, 10);
    balloon.Lathe({{7, 17}, {5.6f, 20}, {3, 22}, {0, 22.6f}}, color, 10);
    balloon.Box({3, 2.4f, 3}, kWood).At({0, 1.2f, 0});
    balloon.Box({0.2f, 3, 0.2f}, kInk).At({1.3f, 3.7f, 0}).Mirrored();
    return balloon;
}

Model PondModel() {
    Model duck;
    duck.Ball(4, kSun, 10).Scaled({1.25f, 0.8f, 1}).At({0, 1.6f, 0});
    duck.Ball(2.5f, kSun, 10).At({-3, 6, 0});
    duck.Ball(1.3f, kOrange, 7).Scaled({1.2f, 0.45f, 1}).At({-5.4f, 5.6f, 0});
    for (const float z : {-1.8f, 1.8f}) duck.Ball(0.4f, kInk, 5).At({-4.4f, 6.8f, z});
    Model pond;
    pond.Lathe({{42, 0}, {39, 0.5f}, {37, 0.3f}}, kSand, 24);
    // Radius and height equal the last point of the sandy rim, so the water meets it without a
    // gap.
    pond.Disc(37, kSky, 24).At({0, 0.3f, 0});
    pond.Add(duck).Scaled(1.6f).Turned({0, 25, 0});
    return pond;
}

Model SeaModel() {
    Model sea;
    AddTunnelShell(sea, true);
    // Scaled by 1.04, the arch's radius of 14.5 becomes 15.1, which fits the shell's half-width of
    // 15 at its ends.
    for (const float end : {kTunnel.from, kTunnel.to}) sea.Add(ArchModel(kOcean)).Scaled(1.04f).Placed(At(end));
    return sea;
}

Model SeaLifeModel() {
    Model sea;
    // The fixed seed gives the same sea each time. One draw more or less in the loop changes
    // everything placed after it.
    Random random(11);
    Along({kTunnel.from + 14, kTunnel.to - 14}, 21, [&](float distance, int i) {
        const float side = i % 2 ? 1 : -1;
        // Every third plant is seaweed. Corals are pink at odd numbers and otherwise take index 1
        // or 2, such as 2 for i = 2 and 1 for i = 4.
        sea.Add(i % 3 ? CoralModel(kRainbow[i % 2 ? 6 : i % 3]) : SeaweedModel())
            .Scaled(random.Range(1, 1.5f))
            .Placed(At(distance, side * random.Range(14, 19)));
        // A fish less than 13 from the middle swims at least 10 high, above the road; further out
        // it may swim lower.
        const float swimmer = random.Range(4, 17);
        sea.Add(FishModel(kRainbow[(i * 2) % 3]))
            .Scaled({-side, 1, 1})
            .Placed(At(distance, -side * swimmer, swimmer < 13 ? random.Range(10, 14) : random.Range(4, 9)));
    });
    return sea;
}

Model SeaGlassModel() {
    Model glass;
    // Kept apart from the inside because its colours are translucent and its mesh needs a renderer
    // that blends.
    AddTunnelShell(glass, false);
    return glass;
}

}  // namespace tk::scenes
