/*
 * Builds a fox and an egg with a face from Model shapes. The fox's parts are each modelled around
 * their own joint, so AddMascot can hang them as separate objects while MascotModel merges the
 * same parts at the same offsets. MakeLively puts a component on the root that sets the joints'
 * rotations and scales anew in every Update, so poses set elsewhere on those joints don't last.
 */
#include "scenes/look/Mascot.h"

#include "scenes/look/Palette.h"

namespace tk::scenes {
namespace {

using namespace palette;

// The brow is measured from the neck, the others from the body's origin. The shoulder is the one
// at +x; the left arm negates its x.
constexpr Vec3 kNeck{0, 0.6f, 0}, kBrow{0, 0.29f, 0}, kShoulder{0.24f, 0.49f, 0.03f}, kRump{0, 0.2f, -0.2f};

Model Body() {
    Model body;
    body.Ball(0.29f, kOrange).Scaled({1, 1.1f, 0.92f}).At({0, 0.33f, 0});
    body.Ball(0.21f, kCream, 12).Scaled({1, 1.1f, 0.7f}).At({0, 0.31f, 0.14f});
    // Mirrored has to follow At: the reflection is across x = 0, so the ball at x = 0.15 gains a
    // twin at -0.15.
    body.Ball(0.11f, Darker(kWood, 0.35f), 8).Scaled({1, 0.7f, 1.45f}).At({0.15f, 0.07f, 0.13f}).Mirrored();
    body.Torus(0.17f, 0.11f, kTeal, 14).At({0, 0.59f, 0});
    body.Cone(0.02f, 0.1f, 0.2f, kTeal, 6).Scaled({1, 1, 0.4f}).Turned({35, 0, 12}).At({0.04f, 0.5f, -0.28f});
    return body;
}

Model Head() {
    Model head;
    head.Ball(0.3f, kOrange, 16).Scaled({1.14f, 0.94f, 1}).At({0, 0.23f, 0});
    head.Ball(0.15f, kCream, 10).Scaled({1.25f, 0.85f, 1}).At({0.12f, 0.13f, 0.14f}).Mirrored();
    head.Ball(0.11f, kCream, 10).Scaled({1.1f, 0.8f, 1.2f}).At({0, 0.15f, 0.24f});
    head.Ball(0.04f, kInk, 8).Scaled({1.25f, 0.9f, 1}).At({0, 0.195f, 0.36f});
    head.Ball(0.05f, kTomato, 8).Scaled({1.2f, 0.75f, 0.7f}).At({0, 0.085f, 0.3f});
    head.Ball(0.04f, kPink, 8).Scaled({1.2f, 0.8f, 0.5f}).Turned({0, 35, 0}).At({0.22f, 0.17f, 0.245f}).Mirrored();
    Model ear;
    ear.Cone(0.13f, 0.045f, 0.19f, kOrange, 8).Scaled({1, 1, 0.6f});
    // Its base, at 0.134 - 0.04 = 0.094, dips just under the orange top at 0.095 and is slightly
    // wider, so no gap shows.
    ear.Cone(0.047f, 0, 0.08f, Darker(kWood, 0.35f), 8).Scaled({1, 1, 0.6f}).At({0, 0.134f, 0});
    ear.Cone(0.08f, 0.01f, 0.15f, kCream, 6).Scaled({1, 1, 0.5f}).At({0, 0, 0.04f});
    head.Add(ear).Turned({0, 0, -22}).At({0.2f, 0.51f, -0.01f}).Mirrored();
    return head;
}

// Centred on y = 0, so that squeezing the y scale shuts the eyes in place.
Model Eyes() {
    Model eyes;
    eyes.Ball(0.075f, kSnow, 10).Scaled({0.95f, 1.15f, 0.6f}).Turned({0, 20, 0}).At({0.125f, 0, 0.25f}).Mirrored();
    // Each layer must reach further forward than the one behind or it is buried: the white to
    // about z = 0.295, the ink to 0.306 and the glint to 0.314.
    eyes.Ball(0.048f, kInk, 10)
        .Scaled({0.95f, 1.15f, 0.6f})
        .Turned({0, 15, 0})
        .At({0.122f, -0.004f, 0.277f})
        .Mirrored();
    eyes.Ball(0.016f, kSnow, 6).At({0.137f, 0.02f, 0.298f}).Mirrored();
    return eyes;
}

Model Arm() {
    Model arm;
    // Starts at the origin, so rotating the object swings the arm from the shoulder.
    arm.Rod({}, {0, -0.2f, 0}, 0.065f, kOrange);
    arm.Ball(0.078f, kCream, 8).At({0, -0.24f, 0});
    return arm;
}

Model Tail() {
    Model brush;
    brush.Lathe({{0.04f, 0}, {0.12f, 0.12f}, {0.16f, 0.27f}, {0.145f, 0.39f}}, kOrange, 10);
    brush.Lathe({{0.145f, 0.39f}, {0.095f, 0.5f}, {0, 0.62f}}, kCream, 10);
    Model tail;
    // Adding the brush as a whole lets one turn tilt both lathes backwards. The tilt is in the
    // vertices, so the joint itself can rest at identity.
    tail.Add(brush).Turned({-48, 0, 0});
    return tail;
}

class Liveliness : public Component {
public:
    explicit Liveliness(const Mascot& joints) : mascot(joints) {}

private:
    void Update() override {
        const float time = Time();
        // SmoothStep holds this at 0 while the sine is negative and at 1 once it passes 1/3, so he
        // waves for about half of each 5.7 second cycle.
        const float waving = SmoothStep(0, 1, 3 * std::sin(time * 1.1f + 0.6f));
        mascot.body.transform.SetLocalScale({1, 1 + 0.02f * std::sin(time * 3), 1});
        mascot.head.transform.SetLocalEuler({0, 8 * std::sin(time * 0.8f), 7 * waving});
        // Shut for the last 0.12 of every 3.7 seconds.
        mascot.eyes.transform.SetLocalScale({1, Repeat(time, 3.7f) > 3.58f ? 0.15f : 1, 1});
        mascot.tail.transform.SetLocalEuler({0, 25 + 28 * std::sin(time * 4), 0});
        mascot.leftArm.transform.SetLocalEuler({0, 0, -28});
        // Blends from hanging at 28 degrees to a raised arm that swings between 102 and 138.
        mascot.rightArm.transform.SetLocalEuler({-20 * waving, 0, Lerp(28, 120 + 18 * std::sin(time * 9), waving)});
    }

    Mascot mascot;  ///< the joints live and die with the root that this sits on
};

}  // namespace

Mascot AddMascot(SceneObject& parent, Vec3 position, Vec3 euler) {
    SceneObject& root = parent.CreateChild("Tobble", position, euler);
    SceneObject& body = AddModel(root, "Body", Body());
    SceneObject& head = AddModel(body, "Head", Head(), kNeck);
    // Must follow the order of Mascot's fields. They are all SceneObject references, so a swap of
    // the two arms would still compile.
    return {root,
            body,
            head,
            AddModel(head, "Eyes", Eyes(), kBrow),
            AddModel(body, "LeftArm", Arm(), Scale(kShoulder, {-1, 1, 1})),
            AddModel(body, "RightArm", Arm(), kShoulder),
            AddModel(body, "Tail", Tail(), kRump)};
}

void MakeLively(const Mascot& mascot) { mascot.root.Add<Liveliness>(mascot); }

Model MascotModel() {
    Model mascot = Body();
    mascot.Add(Head()).At(kNeck);
    mascot.Add(Eyes()).At(kNeck + kBrow);
    // The mirror image serves as the other arm, so here both are raised.
    mascot.Add(Arm()).Turned({-30, 0, 125}).At(kShoulder).Mirrored();
    mascot.Add(Tail()).At(kRump);
    return mascot;
}

Model EggletModel(Color shell, int sides) {
    // A disc faces up; 82 degrees about x makes it face +z, still tipped up by 8 to match the
    // slope of the shell there.
    const auto onFace = [](Model::Piece spot, Vec3 place) { return spot.Turned({82, 0, 0}).At(place); };
    Model egglet;
    egglet.Lathe({{0, 0}, {0.27f, 0.07f}, {0.39f, 0.32f}, {0.35f, 0.62f}, {0.2f, 0.9f}, {0, 1}}, shell, sides);
    // Turning after placing swings the disc around the egg's axis, to x = 0.37 * sin 19 = 0.12,
    // before it is mirrored into a pair.
    onFace(egglet.Disc(0.115f, kSnow, sides), {0, 0.6f, 0.37f}).Turned({0, 19, 0}).Mirrored();
    onFace(egglet.Disc(0.06f, kInk, sides), {0, 0.59f, 0.385f}).Turned({0, 17, 0}).Mirrored();
    egglet.Extrusion({{-0.1f, 0}, {0.1f, 0}, {0.06f, -0.08f}, {-0.06f, -0.08f}}, 0, kInk).At({0, 0.43f, 0.4f});
    return egglet;
}

}  // namespace tk::scenes
