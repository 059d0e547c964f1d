/*
 * Builds the parts of a kart from simple solids, each function returning a new model in the kart's
 * own space or, for the wheels, around the part's own middle. The racer's kart comes in separate
 * pieces, while the rival's is merged into one model that reuses the shell and uses coarser
 * wheels. Shared constants keep wheels, seat and steering column in matching places.
 */
#include "scenes/race/KartModels.h"

#include "scenes/look/Mascot.h"
#include "scenes/look/Palette.h"

namespace tk::scenes {

using namespace palette;

Model KartShellModel(Color paint) {
    Model shell;
    shell.Box({1.5f, 0.5f, 3}, paint, 0.24f).At({0, 0.58f, 0.05f});
    shell.Ball(0.6f, paint, 12).Scaled({1.1f, 0.72f, 1.5f}).At({0, 0.72f, 1.05f});
    shell.Box({0.5f, 0.46f, 1.15f}, paint, 0.2f).At({0.92f, 0.55f, 0.08f}).Mirrored();
    return shell;
}

Model KartFrameModel() {
    Model frame;
    frame.Box({1.9f, 0.16f, 2.9f}, kInk).At({0, 0.3f, 0});
    frame.Box({1.1f, 0.72f, 0.24f}, kTomato, 0.12f).Turned({-10, 0, 0}).At({0, 1.08f, -0.92f});
    frame.Box({0.8f, 0.46f, 0.5f}, kStone, 0.1f).At({0, 0.82f, -1.36f});
    frame.Cone(0.19f, 0.13f, 0.6f, kSun, 8).Turned({75, 0, 0}).At({0.3f, 0.72f, -1.72f}).Mirrored();
    frame.Disc(0.13f, kInk, 8).Turned({-105, 0, 0}).At({0.3f, 0.64f, -2.02f}).Mirrored();
    // The column starts at the steering wheel's own place, so the two stay joined if that constant
    // moves.
    frame.Rod(kSteeringWheel, {0, 0.9f, 0.9f}, 0.06f, kInk, 5);
    frame.Ball(0.16f, kSun, 8).At({0.42f, 0.82f, 1.66f}).Mirrored();
    frame.Extrusion(StarOutline(0.26f, 0.13f), 0.06f, kTomato).Turned({72, 0, 0}).At({0, 1.13f, 1.3f});
    return frame;
}

Model KartWingModel(Color color) {
    Model wing;
    wing.Box({2.1f, 0.1f, 0.52f}, color, 0.05f).Turned({12, 0, 0}).At({0, 1.3f, -1.7f});
    wing.Box({0.1f, 0.42f, 0.66f}, Lighter(color), 0.05f).At({1.05f, 1.34f, -1.7f}).Mirrored();
    wing.Box({0.08f, 0.55f, 0.16f}, kInk).At({0.58f, 1.02f, -1.56f}).Mirrored();
    return wing;
}

Model KartBumperModel(Color color) {
    Model bumper;
    bumper.Rod({-0.85f, 0.42f, 1.95f}, {0.85f, 0.42f, 1.95f}, 0.19f, color);
    return bumper;
}

Model KartWheelModel(Color hub) {
    Model wheel;
    wheel.Cylinder(kWheelRadius, 0.56f, kInk, 14, 0.16f);
    wheel.Cylinder(0.29f, 0.6f, hub, 10);
    // At 0.63 along the axle the crossed bars are longer than the tyre (0.56) and the hub (0.6),
    // so they show on both faces.
    for (const float turn : {0.0f, 90.0f}) wheel.Box({0.5f, 0.63f, 0.1f}, kSnow).Turned({0, turn, 0});
    return wheel;
}

Model SteeringWheelModel() {
    Model wheel;
    wheel.Torus(0.3f, 0.1f, kInk, 12).Turned({90, 0, 0});
    wheel.Box({0.58f, 0.1f, 0.06f}, kSun);
    return wheel;
}

Model RivalKartModel(Color paint) {
    Model kart;
    kart.Add(KartShellModel(paint));
    kart.Box({2.1f, 0.1f, 0.55f}, Lighter(paint)).At({0, 1.3f, -1.6f});
    kart.Box({0.9f, 0.7f, 0.5f}, kInk).At({0, 0.92f, -1.3f});
    for (const Vec3 place : {kFrontWheel, kBackWheel}) {
        // The quarter turn lays the axle, built along y, across the kart.
        kart.Cylinder(kWheelRadius, 0.56f, kInk, 10).Turned({0, 0, 90}).At(place).Mirrored();
        // The hub sits 0.3 out from the middle of the tyre, just beyond its half width of 0.28, or
        // the tyre would hide it.
        kart.Disc(0.28f, kSun, 8).Turned({0, 0, -90}).At(place + kRight * 0.3f).Mirrored();
    }
    kart.Add(EggletModel(Lighter(paint, 0.15f), 9)).Scaled(1.7f).At(kSeat);
    // The finished kart is added to a second model as one part, so that a single shift moves all
    // of it and the ground ends up at y = -1.2.
    Model lowered;
    lowered.Add(kart).At(-kUp * kKartRadius);
    return lowered;
}

}  // namespace tk::scenes
