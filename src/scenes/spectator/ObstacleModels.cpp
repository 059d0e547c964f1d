/*
 * Builds the low-polygon models for the obstacles, the brick wall, the digger and the treasure out
 * of simple solids. An obstacle comes back as a list of separate models whose order matters: it is
 * the order in which they go, so the builders add upper parts before the parts that carry them.
 * Shape calls append a solid, and the calls chained behind it place that solid alone. Colours
 * often depend on how many pieces exist so far, so adding or moving a piece also recolours those
 * after it.
 */
#include "scenes/spectator/ObstacleModels.h"

#include "scenes/look/Outdoors.h"
#include "scenes/look/Palette.h"

namespace tk::scenes {
namespace {

using namespace palette;
using Pieces = std::vector<Model>;

/// A heap of ten, from the top down: x, y, z and radius.
constexpr Vec4 kHeap[] = {{0, 6.3f, 0, 1.7f},        {-2.2f, 4.1f, 0.2f, 2},
                          {2.1f, 4.2f, -0.2f, 2.1f}, {-5.5f, 1.3f, 0.3f, 1.8f},
                          {5.5f, 1.4f, 0, 1.9f},     {1.6f, 1.2f, -2.6f, 1.7f},
                          {-1.7f, 1.2f, 2.6f, 1.7f}, {-2.9f, 1.6f, -0.9f, 2.3f},
                          {2.9f, 1.6f, 1, 2.3f},     {0, 2, 0, 2.6f}};

Pieces Heap(std::span<const Color> colors, int sides, bool shiny) {
    Pieces pieces;
    for (const Vec4& ball : kHeap) {
        // Taken before the new piece is added, so it runs from 0 to 9. It turns the balls by
        // different angles, which keeps their flat facets from lining up.
        const float number = static_cast<float>(pieces.size());
        Model& piece = pieces.emplace_back();
        // The size already counts the new piece: with three colours the first ball takes colour 1,
        // the second colour 2 and the third colour 0.
        piece.Ball(ball.w, colors[pieces.size() % colors.size()], sides)
            .Turned({number * 37, number * 71, 0})
            .At(ball.Xyz());
        if (!shiny) continue;
        // A bubble's sparkle sits high on its left, or on its right where a bubble above would swallow it.
        Vec3 sparkle = ball.Xyz() + Vec3{-0.3f, 0.58f, -0.42f} * ball.w;
        // True when the whole sparkle, 0.3 of the ball's radius, would lie inside `other`. The
        // ball itself never counts: the sparkle's centre is about 0.78 radii from its middle,
        // beyond the limit of 0.7.
        const auto swallows = [&](const Vec4& other) {
            return Distance(other.Xyz(), sparkle) < other.w - ball.w * 0.3f;
        };
        // Moves the offset from -0.3 to +0.3 radii, which is the mirrored place on the right.
        if (std::ranges::any_of(kHeap, swallows)) sparkle.x += 0.6f * ball.w;
        piece.Ball(ball.w * 0.3f, kSnow, 6).At(sparkle);
    }
    return pieces;
}

Pieces FallenTrees() {
    // The two trees take the first places because they lie on top. The logs follow, the upper two
    // before the lower three.
    Pieces pieces(2);
    pieces[0].Add(PineTree(kLeaf)).Scaled(2.1f).Turned({0, 0, 68}).At({5, 4, 0});
    pieces[1].Add(RoundTree(Darker(kLime, 0.15f))).Scaled(1.7f).Turned({0, 0, -50}).At({0.5f, 2, -1.5f});
    for (const Vec3 at :
         {Vec3{0.4f, 3.1f, 1.1f}, {-0.5f, 3.1f, -1.1f}, {0.3f, 1.15f, -2.3f}, {-0.3f, 1.15f, 2.3f}, {0, 1.15f, 0}}) {
        Model& log = pieces.emplace_back();
        log.Cylinder(1.15f, 13, Darker(kWood, pieces.size() % 2 * 0.12f), 8).Turned({0, 0, 90}).At(at);
        // A thinner, paler core that is 0.2 longer than the log, so it sticks out by 0.1 at both
        // ends and looks like cut wood.
        log.Cylinder(0.85f, 13.2f, kSand, 8).Turned({0, 0, 90}).At(at);
    }
    return pieces;
}

/// Walks along x.
Model Zebra() {
    Model zebra;
    // Seven bands, each as long as the step between them, form a closed body from x = -1.68 to
    // 1.68. The first and last (i = 0 and 6) are thinner, which rounds off the ends.
    for (int i = 0; i < 7; ++i) {
        zebra.Cylinder(i % 6 ? 1.05f : 0.85f, 0.48f, i % 2 ? kInk : kSnow, 6)
            .Turned({0, 0, 90})
            .At({(i - 3) * 0.48f, 2.6f, 0});
    }
    for (const float z : {-0.55f, 0.55f}) {
        zebra.Cylinder(0.28f, 1.8f, kSnow, 5).At({1.1f, 1.2f, z}).Mirrored();
        zebra.Cylinder(0.32f, 0.4f, kInk, 5).At({1.1f, 0.2f, z}).Mirrored();
        zebra.Ball(0.15f, kInk, 5).At({2.3f, 4.95f, z});
        zebra.Cone(0.22f, 0, 0.7f, kSnow, 5).At({1.8f, 5.5f, z * 0.6f});
    }
    zebra.Rod({1.3f, 3, 0}, {1.9f, 4.6f, 0}, 0.55f, kSnow, 6);
    zebra.Rod({0.9f, 3.6f, 0}, {1.5f, 5.1f, 0}, 0.28f, kInk, 5);
    zebra.Rod({2, 4.7f, 0}, {2.7f, 4.45f, 0}, 0.6f, kSnow, 6);
    zebra.Ball(0.52f, kSlate, 6).At({3.05f, 4.3f, 0});
    zebra.Rod({-1.6f, 2.9f, 0}, {-2.2f, 1.9f, 0}, 0.14f, kInk, 4);
    return zebra;
}

Pieces ZebraCrossing() {
    Pieces pieces;
    // The fourth number is the scale of the zebra, not a coordinate.
    for (const Vec4 at : {Vec4{-3.6f, 0, -1.8f, 0.85f},
                          {0, 0, -2, 0.7f},
                          {3.4f, 0, -1.8f, 0.85f},
                          {-3.8f, 0, 1.6f, 1.1f},
                          {3, 0, 1.6f, 1.2f}}) {
        pieces.emplace_back().Add(Zebra()).Scaled(at.w).At(at.Xyz());
    }
    Model& stripes = pieces.emplace_back();
    // The stripes are one single piece, added last, so they stay until the zebras have gone. Their
    // centres run from -6.3 to 6.3.
    for (int i = -3; i <= 3; ++i) stripes.Box({1.2f, 0.2f, 8}, kSnow).At({i * 2.1f, 0.1f, 0});
    return pieces;
}

Pieces TrainBarrier() {
    Pieces pieces(3);
    // This reference points into the vector, so it must not be used after the `emplace_back` calls
    // below, which may move the elements.
    Model& engine = pieces[0];
    engine.Cylinder(1.3f, 3.6f, kLeaf, 10).Turned({0, 0, 90}).At({4.6f, 2.5f, 2});
    engine.Box({2.6f, 3.6f, 2.8f}, kTomato).At({1.8f, 3, 2});
    engine.Box({1.4f, 1.1f, 2.9f}, kSky).At({1.8f, 3.7f, 2});
    engine.Cone(0.45f, 0.8f, 1.6f, kInk, 8).At({5.4f, 4.4f, 2});
    pieces[1].Box({5, 2.4f, 2.8f}, kOcean).At({-3.2f, 2.3f, 2});
    for (const float x : {5.3f, 2.0f, -1.8f, -4.6f}) {
        // Wheels join the piece they carry: those at 5.3 and 2 go with the engine, the other two
        // with the wagon.
        pieces[x > 0 ? 0 : 1].Cylinder(0.95f, 3.1f, kSun, 10).Turned({90, 0, 0}).At({x, 1.1f, 2});
    }
    for (const float z : {0.8f, 3.2f}) pieces[2].Box({14.6f, 0.3f, 0.35f}, kStone).At({0, 0.15f, z});
    for (int i = 0; i < 6; ++i)
        pieces.emplace_back().Box({2.2f, 1.1f, 0.6f}, i % 2 ? kSnow : kTomato).At({(i - 2.5f) * 2.2f, 2.4f, -2});
    Model& posts = pieces.emplace_back();
    posts.Box({0.8f, 5.6f, 0.8f}, kSnow).At({6.9f, 2.8f, -2}).Mirrored();
    posts.Ball(0.85f, kTomato, 8).At({6.9f, 6, -2}).Mirrored();
    return pieces;
}

Pieces Jelly() {
    Pieces pieces(1);
    pieces[0].Ball(1, kTomato, 8).At({0, 7.9f, 0});
    // Counts down so that the top tier comes first after the cherry. The radii are 2.8, 4.7 and
    // 6.6. A tier is 2.6 high but the step is only 2.3, so the tiers sink into each other by 0.3
    // and show no gap.
    for (int tier = 2; tier >= 0; --tier) {
        const float radius = 6.6f - tier * 1.9f;
        pieces.emplace_back()
            .Lathe({{radius, 0}, {radius * 0.95f, 1.6f}, {radius * 0.75f, 2.4f}, {0, 2.6f}}, tier % 2 ? kGrape : kPink,
                   12)
            .Scaled({1, 1, 0.7f})
            .At(kUp * (tier * 2.3f));
    }
    return pieces;
}

Pieces BalloonCrates() {
    constexpr Color kColors[] = {kTomato, kSun, kGrape, kSky};
    Pieces pieces;
    for (int i = 0; i < 4; ++i) {
        // Odd balloons float 1 higher and 1 further along z than even ones. At the same place
        // their width of 3.6 would fill the whole step between crates and they would touch.
        const Vec3 crate{(i - 1.5f) * 3.6f, 1.6f, 0}, balloon = crate + Vec3{0, 5.6f + i % 2, i % 2 - 0.5f};
        Model& piece = pieces.emplace_back();
        // Two steps on in the colour list, so a crate never matches its own balloon: balloon 0 is
        // tomato and crate 0 is grape.
        piece.Box(kOne * 3.2f, kColors[(i + 2) % 4]).At(crate);
        piece.Box({0.6f, 3.3f, 3.3f}, kCream).At(crate);
        piece.Rod(crate, balloon, 0.08f, kSnow, 4);
        piece.Ball(1.8f, kColors[i], 10).Scaled({1, 1.15f, 1}).At(balloon);
    }
    return pieces;
}

}  // namespace

std::vector<Model> ObstaclePieces(ObstacleLook look) {
    switch (look) {
        // The temporary array lives until `Heap` has returned, which is long enough because the
        // span is read only inside it.
        case ObstacleLook::Rocks: return Heap(std::array{kStone, Lighter(kStone), Lerp(kStone, kWood, 0.4f)}, 6, false);
        case ObstacleLook::Trees: return FallenTrees();
        case ObstacleLook::Zebras: return ZebraCrossing();
        case ObstacleLook::TrainBarrier: return TrainBarrier();
        case ObstacleLook::Bubbles:
            return Heap(std::array{Lighter(kSky), Lighter(kPink), Lighter(kTeal, 0.5f)}, 8, true);
        case ObstacleLook::Sand:
            return Heap(std::array{Lerp(kSand, kOrange, 0.35f), Lerp(kSand, kWood, 0.4f)}, 8, false);
        case ObstacleLook::Jelly: return Jelly();
        case ObstacleLook::Balloons: return BalloonCrates();
    }
    // Reached only by a value that is none of the named looks; the caller then gets no pieces.
    return {};
}

std::vector<Model> BrickPieces(Color color) {
    Pieces pieces;
    for (int row = 2; row >= 0; --row) {
        for (const float x : {-2.0f, 2.0f}) {
            Model& brick = pieces.emplace_back();
            // Bricks are 0.15 smaller than their grid of 4 by 3, which leaves a visible joint. The
            // size runs from 1 to 6 here, so the shades repeat as 0.14, 0.28 and 0.
            brick.Box({3.85f, 2.85f, 4}, Lighter(color, pieces.size() % 3 * 0.14f)).At({x, 1.5f + row * 3, 0});
            brick.Cylinder(0.9f, 0.6f, color, 8).At({x, 3.1f + row * 3, 0});
        }
    }
    return pieces;
}

Model DiggerModel() {
    Model digger;
    digger.Box({0.9f, 0.4f, 1.4f}, kSun, 0.08f).At({0, 0.5f, -0.1f});
    digger.Box({0.74f, 0.56f, 0.66f}, kOrange, 0.08f).At({0, 0.94f, -0.35f});
    // Windows are boxes pushed through the cab. This one is 0.04 deeper than the cab and shows at
    // front and back; the next is 0.04 wider and shows at the sides.
    digger.Box({0.6f, 0.3f, 0.7f}, kSky).At({0, 0.98f, -0.35f});
    digger.Box({0.78f, 0.3f, 0.5f}, kSky).At({0, 0.98f, -0.35f});
    digger.Cylinder(0.06f, 0.5f, kSlate, 6).At({0.25f, 0.9f, 0.3f});
    for (const float z : {-0.5f, 0.35f}) {
        digger.Cylinder(0.3f, 0.24f, kInk, 10).Turned({0, 0, 90}).At({0.5f, 0.3f, z}).Mirrored();
        digger.Cylinder(0.14f, 0.27f, kSun, 8).Turned({0, 0, 90}).At({0.5f, 0.3f, z}).Mirrored();
    }
    // The blade is drawn from the side. The quarter turn points its profile forward and lays its
    // length of 1.3 across the digger.
    digger.Extrusion({{0, 0}, {0.42f, 0}, {0.16f, 0.22f}, {0.2f, 0.56f}, {0, 0.5f}}, 1.3f, kTomato)
        .Turned({0, -90, 0})
        .At({0, 0.04f, 0.7f});
    return digger;
}

Model TreasureModel() {
    Model chest;
    chest.Box({2, 0.9f, 1.2f}, kWood, 0.06f).At({0, 0.45f, 0});
    chest.Box({0.22f, 0.94f, 1.26f}, kSun).At({0.65f, 0.45f, 0}).Mirrored();
    chest.Box({2, 1.1f, 0.2f}, Darker(kWood), 0.06f).Turned({-15, 0, 0}).At({0, 1.4f, -0.7f});
    // Odd balls sit 0.1 higher and 0.3 further forward, so the six form a zigzag rather than a
    // row.
    for (int i = 0; i < 6; ++i)
        chest.Ball(0.3f, i % 3 ? kSun : kPink, 6).At({(i - 2.5f) * 0.28f, 0.92f + i % 2 * 0.1f, i % 2 * 0.3f - 0.12f});
    return chest;
}

}  // namespace tk::scenes
