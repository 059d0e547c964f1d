/*
 * Builds the meshes for coins, crystals, pizza slices, shop stalls and kart trimmings from simple
 * solids. Each function fills a Model and returns it by value, with no shared state, and the calls
 * chained on a part apply in the order written.
 */
#include "scenes/activities/PickupModels.h"

#include "scenes/race/KartModels.h"

namespace tk::scenes {

using namespace palette;

Model CrystalModel() {
    Model crystal;
    // The two cones share the radius 0.95 and meet at 0.2: -0.45 + 1.3 / 2 on one side, 0.45 - 0.5
    // / 2 on the other. Change a height and its offset together, or a gap opens.
    crystal.Cone(0, 0.95f, 1.3f, kOcean, 6).At({0, -0.45f, 0}).Turned({90, 0, 0});
    crystal.Cone(0.95f, 0.55f, 0.5f, Lighter(kSky, 0.35f), 6).At({0, 0.45f, 0}).Turned({90, 0, 0});
    return crystal;
}

Model CoinModel() {
    Model coin;
    // Each layer is thicker than the one around it, 0.22, 0.26, then 0.32, so it stands out on
    // both faces instead of lying in the same plane.
    coin.Cylinder(0.9f, 0.22f, kOrange, 12);
    coin.Cylinder(0.74f, 0.26f, kSun, 12);
    coin.Extrusion(StarOutline(0.5f, 0.24f), 0.32f, kOrange).Turned({90, 0, 0});
    return coin;
}

Model PizzaSliceModel(Color topping) {
    Model slice;
    slice.Extrusion({{0, -1.1f}, {0.85f, 0.8f}, {-0.85f, 0.8f}}, 0.18f, kSun);
    slice.Rod({-0.8f, 0.85f, 0}, {0.8f, 0.85f, 0}, 0.2f, Lerp(kSand, kOrange, 0.5f), 6);
    for (const Vec3 place : {Vec3{-0.33f, 0.38f, 0}, Vec3{0.33f, 0.38f, 0}, Vec3{0, -0.25f, 0}}) {
        // At 0.28 against 0.18, the topping shows 0.05 on either face.
        slice.Cylinder(0.26f, 0.28f, topping, 7).Turned({90, 0, 0}).At(place);
    }
    return slice;
}

Model StallModel(Color awning) {
    Model stall;
    stall.Box({7, 2.6f, 3}, kCream, 0.2f).At({0, 1.3f, 0});
    stall.Box({7.4f, 0.4f, 3.4f}, awning).At({0, 2.7f, 0});
    stall.Cylinder(0.18f, 3.4f, kWood, 6).At({3.2f, 4.3f, -1.2f}).Mirrored();
    // Stripes run from -3.3 to 3.3, and both ends get the awning's colour because 0 and 6 are
    // even.
    for (int stripe = 0; stripe < 7; ++stripe) {
        stall.Box({1.1f, 0.5f, 4}, stripe % 2 == 0 ? awning : kSnow)
            .Turned({-18, 0, 0})
            .At({(stripe - 3) * 1.1f, 6.2f, 0});
    }
    return stall;
}

Model TyreStackModel() {
    Model stack;
    // Mirroring turns the two wheels into four.
    for (const Vec3 place : {Vec3{0.55f, -0.5f, 0}, Vec3{0.55f, 0.55f, 0}})
        stack.Add(KartWheelModel(kSun)).Turned({90, 0, 0}).At(place).Mirrored();
    return stack;
}

Model PennantModel() {
    Model pennant;
    pennant.Rod({}, {0, 2, 0}, 0.05f, kSnow, 5);
    pennant.Extrusion({{0, 1.2f}, {1.2f, 1.6f}, {0, 2}}, 0.06f, kGrape);
    pennant.Extrusion(StarOutline(0.22f, 0.1f), 0.1f, kSun).At({0.38f, 1.6f, 0});
    return pennant;
}

Model ToyBalloonModel() {
    Model balloon;
    balloon.Rod({}, {0, 1.1f, 0}, 0.025f, kSnow, 4);
    balloon.Cone(0.1f, 0.02f, 0.14f, kPink, 6).At({0, 1.05f, 0});
    balloon.Ball(0.45f, kPink, 10).Scaled({1, 1.15f, 1}).At({0, 1.6f, 0});
    return balloon;
}

}  // namespace tk::scenes
