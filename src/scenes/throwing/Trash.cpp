/*
 * Models eight pieces of trash from simple solids and pairs each with the bin it belongs in. Each
 * piece has its own upright builder, Slanted then shrinks and tilts the result, and TrashPieces
 * gathers them into the list from which a swipe thrower makes its objects. The models are centred
 * near the origin, because the thrower puts one sphere collider of a common radius around them
 * all.
 */
#include "scenes/throwing/Trash.h"

#include "scenes/look/Palette.h"

namespace tk::scenes {

using namespace palette;
using minigames::BinType;

namespace {

Model Newspaper() {
    Model paper;
    paper.Box({0.2f, 0.16f, 0.02f}, kSnow, 0.006f);
    // Print and picture are 0.024 deep against the page's 0.02, so they stand out by 0.002 on both
    // sides and do not flicker against the paper.
    paper.Box({0.17f, 0.025f, 0.024f}, kInk).At({0, 0.055f, 0});
    paper.Box({0.07f, 0.09f, 0.024f}, kSky).At({-0.05f, -0.018f, 0});
    for (int line = 0; line < 5; ++line)
        paper.Box({0.085f, 0.008f, 0.024f}, kSlate).At({0.042f, 0.022f - 0.02f * line, 0});
    return paper;
}

Model Parcel() {
    Model parcel;
    parcel.Box({0.15f, 0.12f, 0.13f}, Lerp(kWood, kSand, 0.4f), 0.006f);
    parcel.Box({0.035f, 0.06f, 0.134f}, kCream).At({0, 0.032f, 0});
    parcel.Box({0.04f, 0.025f, 0.134f}, kSnow).At({0.043f, -0.035f, 0});
    return parcel;
}

Model Bottle() {
    Model bottle;
    // The profile begins on the axis, which closes the bottom, but ends open at a radius of 0.016.
    // The cap, from 0.0875 to 0.1225, covers that hole.
    bottle.Lathe({{0, -0.11f}, {0.045f, -0.11f}, {0.045f, 0.01f}, {0.035f, 0.04f}, {0.018f, 0.065f}, {0.016f, 0.1f}},
                 Darker(kLeaf));
    bottle.Cylinder(0.046f, 0.06f, kCream).At({0, -0.045f, 0});
    bottle.Cylinder(0.02f, 0.035f, kSun).At({0, 0.105f, 0});
    return bottle;
}

Model Jar() {
    Model jar;
    jar.Cylinder(0.065f, 0.15f, Lighter(kSky, 0.45f), 16, 0.025f);
    jar.Cylinder(0.056f, 0.03f, kTomato, 16).At({0, 0.085f, 0});
    // A thin white streak on the side towards the player passes for a glint on the glass.
    jar.Rod({-0.022f, -0.035f, -0.058f}, {-0.022f, 0.035f, -0.058f}, 0.007f, kSnow);
    return jar;
}

Model Can() {
    Model can;
    // Metal, red band and cream band are nested cylinders, each a little wider and shorter than
    // the one before, so every layer shows.
    can.Cylinder(0.058f, 0.16f, kStone, 16);
    can.Cylinder(0.06f, 0.12f, kTomato, 16);
    can.Cylinder(0.061f, 0.055f, kCream, 16);
    can.Ball(0.022f, kTomato, 10).Scaled({1, 1, 0.4f}).At({0, 0, -0.06f});
    can.Cylinder(0.055f, 0.004f, Lighter(kStone), 16).Turned({-40, 0, 0}).At({0, 0.115f, 0.015f});
    return can;
}

Model Sock() {
    Model sock;
    sock.Rod({0.03f, 0.06f, 0}, {0.03f, -0.04f, 0}, 0.038f, kGrape, 12);
    sock.Rod({0.03f, -0.045f, 0}, {-0.05f, -0.07f, 0}, 0.037f, kGrape, 12);
    sock.Ball(0.038f, kSun, 12).At({-0.057f, -0.072f, 0});
    sock.Ball(0.034f, kSun, 12).At({0.039f, -0.054f, 0});
    for (const float y : {0.02f, 0.055f, 0.09f}) sock.Cylinder(0.04f, 0.02f, kSnow, 12).At({0.03f, y, 0});
    return sock;
}

Model Banana() {
    // A point on a circle of radius 0.11 around (0, 0.07), measured from its lowest point: 0
    // degrees gives (0, -0.04).
    const auto along = [](float degrees) { return Quat::Euler(0, 0, degrees) * Vec3{0, -0.11f, 0} + kUp * 0.07f; };
    Model banana;
    for (float turn = -60; turn < 60; turn += 15) {
        // Eight rods of 15 degrees make the curve. The thickness follows the middle of each rod,
        // turn + 7.5, and falls from about 0.032 at the centre to 0.021 at the ends.
        banana.Rod(along(turn), along(turn + 15), 0.034f - std::abs(turn + 7.5f) * 0.00025f, kSun, 10);
    }
    banana.Rod(along(60), along(84), 0.009f, kWood);
    banana.Ball(0.011f, Darker(kWood), 6).At(along(-70));
    return banana;
}

Model AppleCore() {
    Model core;
    // Skin, flesh and skin are three profiles that meet at (0.068, -0.055) and (0.072, 0.05). Move
    // such a point in both profiles, or a gap opens.
    core.Lathe({{0, -0.085f}, {0.04f, -0.085f}, {0.068f, -0.055f}}, kTomato);
    core.Lathe({{0.068f, -0.055f}, {0.035f, -0.03f}, {0.027f, 0}, {0.035f, 0.03f}, {0.072f, 0.05f}}, kCream);
    core.Lathe({{0.072f, 0.05f}, {0.055f, 0.08f}, {0.025f, 0.088f}, {0, 0.078f}}, kTomato);
    core.Ball(0.007f, kInk, 6).Scaled({1, 1.6f, 1}).At({0.011f, 0, -0.025f}).Mirrored();
    core.Rod({0, 0.08f, 0}, {0.008f, 0.115f, 0}, 0.005f, kWood);
    core.Ball(0.025f, kLeaf, 8).Scaled({1, 0.45f, 0.2f}).At({0.033f, 0.11f, 0});
    return core;
}

/// Held at a slant, so that more than one side shows.
Model Slanted(const Model& upright) {
    Model held;
    held.Add(upright).Scaled(0.85f).Turned({0, 20, -10});
    return held;
}

}  // namespace

std::vector<Throwable> TrashPieces() {
    // Two pieces for each of the four bins. The name becomes that of the scene object, and the
    // type ends up in its TrashItem as the right answer.
    return {{"Newspaper", Slanted(Newspaper()), BinType::Blue},
            {"Parcel", Slanted(Parcel()), BinType::Blue},
            {"Bottle", Slanted(Bottle()), BinType::Green},
            {"Jar", Slanted(Jar()), BinType::Green},
            {"Can", Slanted(Can()), BinType::Black},
            {"Sock", Slanted(Sock()), BinType::Black},
            {"Banana", Slanted(Banana()), BinType::Brown},
            {"Apple core", Slanted(AppleCore()), BinType::Brown}};
}

}  // namespace tk::scenes
