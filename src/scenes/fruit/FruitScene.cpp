/*
 * Builds a picnic: a camera, a meadow with a mascot, a table under a checked cloth, and five
 * fruits in a row on it. A small function for each kind of fruit returns its shape as a FruitLook,
 * which AddFruit turns into a scene object with physics, a shadow and tap effects. BuildFruit then
 * puts each finished fruit on the list of the game component. The fruit models share one rule:
 * their lowest point is about kRadius below their origin, so a single height sets them all down on
 * the cloth.
 */
#include "scenes/fruit/FruitScene.h"

#include "minigames/shell/FruitGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Mascot.h"
#include "scenes/look/Outdoors.h"

namespace tk::scenes {

using namespace palette;

namespace {

constexpr float kRadius = 0.7f, kSpacing = 1.75f, kTableTop = 0.9f;
/// With the game's impulse this makes a jump of two and a half units.
constexpr float kFruitMass = 3.5f;

/// The flesh turns black when it is tapped; the trimmings keep their colours.
struct FruitLook {
    const char* name;
    Model flesh, trimmings;
};

// `height` is roughly where the stalk leaves the flesh. The rod starts 0.1 below it so that its
// foot is sunk in the fruit: the apple passes 0.6, which puts the foot at 0.5, just under the dip
// of its top at 0.52.
Model Stalk(float height) {
    Model stalk;
    stalk.Rod({0, height - 0.1f, 0}, {0.05f, height + 0.25f, 0}, 0.05f, kWood);
    stalk.Ball(0.22f, kLeaf, 8).Scaled({1, 0.5f, 0.25f}).Turned({0, 0, 25}).At({0.26f, height + 0.22f, 0});
    return stalk;
}

FruitLook Apple() {
    Model flesh;
    flesh.Lathe({{0, -0.62f},
                 {0.25f, -0.7f},
                 {0.52f, -0.5f},
                 {0.7f, -0.1f},
                 {0.71f, 0.22f},
                 {0.58f, 0.52f},
                 {0.35f, 0.65f},
                 {0.14f, 0.62f},
                 {0, 0.52f}},
                kTomato, 18);
    return {"Apple", flesh, Stalk(0.6f)};
}

FruitLook Orange() {
    Model flesh;
    flesh.Ball(kRadius, kOrange, 18);
    return {"Orange", flesh, Stalk(0.62f)};
}

FruitLook Pear() {
    Model flesh;
    flesh.Lathe({{0, -0.7f},
                 {0.35f, -0.65f},
                 {0.62f, -0.42f},
                 {0.7f, -0.1f},
                 {0.62f, 0.22f},
                 {0.42f, 0.5f},
                 {0.32f, 0.8f},
                 {0.2f, 0.97f},
                 {0, 1.02f}},
                Lerp(kLime, kSun, 0.45f), 18);
    return {"Pear", flesh, Stalk(1)};
}

FruitLook Strawberry() {
    const Color red = Lerp(kTomato, kPink, 0.35f);
    Model flesh, trimmings;
    flesh.Lathe({{0, -0.7f}, {0.2f, -0.64f}, {0.48f, -0.3f}, {0.68f, 0.1f}, {0.69f, 0.38f}, {0.52f, 0.62f}, {0, 0.7f}},
                red, 18);
    // Eight steps of 45 degrees. Each piece is moved outward first and turned afterwards, which
    // carries it round the upright axis; turned first, it would only spin on the spot. The upper
    // seeds go 22 degrees further, so they sit between the lower ones.
    for (float turn = 0; turn < 360; turn += 45) {
        trimmings.Ball(0.26f, kLeaf, 6).Scaled({1, 0.25f, 0.45f}).At({0.28f, 0.7f, 0}).Turned({0, turn, 0});
        trimmings.Ball(0.04f, kSun, 5).At({0.63f, 0.47f, 0}).Turned({0, turn + 22, 0});
        trimmings.Ball(0.04f, kSun, 5).At({0.38f, -0.43f, 0}).Turned({0, turn, 0});
    }
    trimmings.Rod({0, 0.7f, 0}, {0, 0.95f, 0}, 0.05f, kLeaf);
    return {"Strawberry", flesh, trimmings};
}

FruitLook Plum() {
    Model flesh;
    // The stretch gives a half height of 0.742, and the lift of 0.04 brings the lowest point back
    // to about -0.7.
    flesh.Ball(kRadius, kGrape, 18).Scaled({0.92f, 1.06f, 1}).At({0, 0.04f, 0});
    return {"Plum", flesh, Stalk(0.75f)};
}

Model Face() {
    Model face;
    face.Ball(0.15f, kSnow, 10).Scaled({0.9f, 1.1f, 0.5f}).At({0.21f, 0.12f, -0.65f}).Mirrored();
    // The pupils reach to about z -0.75 and the whites to about -0.73, so the pupils show in front
    // on the side that faces the camera.
    face.Ball(0.085f, kInk, 8).Scaled({1, 1.1f, 0.5f}).At({0.2f, 0.12f, -0.71f}).Mirrored();
    face.Extrusion({{-0.18f, 0}, {0.18f, 0}, {0.15f, -0.09f}, {0.07f, -0.15f}, {-0.07f, -0.15f}, {-0.15f, -0.09f}},
                   0.2f, kSnow)
        .At({0, -0.12f, -0.61f});
    return face;
}

// Takes `look` by value, because the face is added to its trimmings here. The trimmings become a
// child object, apart from the flesh.
SceneObject& AddFruit(Scene& scene, FruitLook look, float x) {
    SceneObject& fruit = AddModel(scene, look.name, look.flesh, {x, kTableTop + kRadius, 0});
    look.trimmings.Add(Face());
    AddModel(fruit, "Trimmings", look.trimmings);
    auto& collider = fruit.Add<SphereCollider>();
    collider.radius = kRadius;
    collider.bounciness = 0.55f;
    auto& body = fruit.Add<RigidBody>();
    body.mass = kFruitMass;
    // Keeps the face towards the camera however the fruit bounces or is knocked.
    body.freezeRotation = true;
    // The shadow belongs to the scene and not to the fruit, so it stays on the cloth while the
    // fruit is in the air. The 0.02 lifts it clear of the surface.
    AddBlobShadow(scene.Create("Spot", {x, kTableTop + 0.02f, 0}), 0.55f);

    SceneEvent& tapped = fruit.Add<minigames::Fruit>().onClicked;
    tapped.Add(AddSparkles(fruit, kSun, {0, 0, -kRadius}), &ParticleSystem::Play);
    // The clip is loaded once, while the scene is built, and the handler keeps it for later taps.
    tapped.Add([pop = AudioClip::Load("sounds/pop")] { PlayClip(pop); });
    return fruit;
}

void AddPicnicTable(Scene& scene) {
    constexpr int kColumns = 16, kRows = 4;
    constexpr float kCheck = 0.6f;
    Model table;
    for (int column = 0; column < kColumns; ++column) {
        const float x = (column - (kColumns - 1) / 2.0f) * kCheck;
        // Row -1 is the edge of the cloth that hangs down in front. Since -1 & 1 is 1, it counts
        // as an odd row and carries on the checks from row 0.
        for (int row = -1; row < kRows; ++row) {
            const Color cloth = Lerp(kSnow, kOcean, 0.3f * ((column & 1) + (row & 1)));
            if (row < 0) {
                table.Box({kCheck, 0.4f, 0.02f}, cloth).At({x, -0.2f, -kRows * kCheck / 2});
            } else {
                table.Box({kCheck, 0.1f, kCheck}, cloth).At({x, -0.05f, (row - (kRows - 1) / 2.0f) * kCheck});
            }
        }
    }
    for (const float z : {-0.9f, 0.9f})
        table.Cylinder(0.18f, kTableTop, kWood).At({4.2f, -kTableTop / 2 - 0.05f, z}).Mirrored();
    // The object's origin lies on the upper surface of the cloth. The collider is 0.4 thick and
    // centred 0.2 below, so its top is level with what is drawn.
    auto& top = AddModel(scene, "Table", table, {0, kTableTop, 0}).Add<BoxCollider>();
    top.size = {kColumns * kCheck, 0.4f, kRows * kCheck};
    top.center = {0, -0.2f, 0};
}

void AddHud(Scene& scene) {
    SceneObject& hud = AddCanvas(scene, "Hud");
    AddHomeButton(hud);
    AddButton(hud, "Again", "🔄", "Again", {kTopRight, {-66, -66}, {100, 100}}).onClick.Add([] {
        // Loading the scene again by its own name builds everything afresh, so nothing has to be
        // reset by hand.
        Device::Current().LoadScene("Fruit");
    });
    AddMessage(hud, "Task", "👆", "Tap the fruit!", {kBottom, {0, 62}, {340, 88}});
}

}  // namespace

void BuildFruit(Scene& scene) {
    AddMainCamera(scene, {0, 3.6f, -10.5f}, {0, 2.3f, 0}, 40);
    SceneObject& meadow = AddMeadow(scene, 11);
    AddPicnicTable(scene);
    const Mascot tobble = AddMascot(meadow, {3.2f, 0, 4.5f}, {0, 195, 0});
    tobble.root.transform.SetLocalScale(kOne * 2.8f);
    MakeLively(tobble);

    auto& game = scene.Create("Game").Add<minigames::cubesFalling>();
    // The row runs from -3.5 to 3.5. With its radius the last fruit reaches 4.2, inside the
    // table's half width of 4.8; a sixth would need a wider table.
    float x = -2 * kSpacing;
    for (const auto look : {Apple, Pear, Orange, Plum, Strawberry}) {
        game.fruits.emplace_back(AddFruit(scene, look(), x));
        x += kSpacing;
    }
    AddHud(scene);
}

}  // namespace tk::scenes
