/*
 * Assembles the drivable car from simple shapes and wires it to its controllers. AddRoadster makes
 * the body, key bindings, hull and rigid body, then passes the car controller to helpers that add
 * the wheels, cockpit, lights and sounds and store references to them in its fields. The light,
 * sound and friction controllers sit on the same object as the car controller. Everything is
 * placed relative to the car's origin, so the shared measures at the top keep bodywork, wheels,
 * lamps and hull in step.
 */
#include "scenes/car/Roadster.h"

#include "carcontroller/KestrineLightController.h"
#include "carcontroller/KestrineSoundController.h"
#include "carcontroller/KestrineWheelFrictionController.h"
#include "platform/input/InputActions.h"
#include "platform/physics/Collider.h"
#include "scenes/look/CastShadow.h"
#include "scenes/look/Mascot.h"
#include "scenes/look/Model.h"
#include "scenes/look/Ui.h"

namespace tk::scenes {

using namespace palette;
using namespace Kestrine;

namespace {

// The car's origin is level with the hubs when it stands at rest.
constexpr float kWheelRadius = 0.42f, kHalfTrack = 0.95f, kHalfWheelbase = 1.2f;
constexpr float kNose = 1.9f, kTail = -1.8f;
constexpr Color kPaint = kOcean, kLampGlow = Lighter(kSun, 0.6f), kRedGlow = Color::Hex(0xFF3B30);

// Parts away from the centre line are described on the +x side, and Mirrored supplies their twins.
// The front and rear blocks are placed by half their length from kNose and kTail, so they end
// exactly there: the front one is 1.4 long and centred 0.7 behind the nose.
Model Bodywork() {
    Model body;
    body.Box({1.6f, 0.3f, 3.5f}, Darker(kPaint), 0.12f).At({0, 0.05f, 0.05f});
    body.Box({1.64f, 0.62f, 1.4f}, kPaint, 0.22f).At({0, 0.36f, kNose - 0.7f});
    body.Box({1.64f, 0.66f, 1.0f}, kPaint, 0.2f).At({0, 0.38f, kTail + 0.5f});
    body.Box({0.2f, 0.56f, 1.9f}, kPaint, 0.09f).At({0.72f, 0.36f, -0.15f}).Mirrored();
    body.Box({0.3f, 0.02f, 0.95f}, kSnow).At({0, 0.67f, kNose - 0.7f});
    body.Box({0.3f, 0.02f, 0.6f}, kSnow).At({0, 0.71f, kTail + 0.5f});
    body.Extrusion(StarOutline(0.2f, 0.1f), 0.03f, kSun).Turned({0, 90, 0}).At({0.82f, 0.36f, -0.1f}).Mirrored();
    for (const float z : {-kHalfWheelbase, kHalfWheelbase}) {
        // The underside is at 0.47, which clears the top of the resting tyre at 0.42 by 0.05.
        body.Box({0.46f, 0.14f, 1}, Lighter(kPaint, 0.2f), 0.07f).At({kHalfTrack - 0.04f, 0.54f, z}).Mirrored();
    }
    for (const float z : {kTail, kNose}) body.Rod({-0.75f, 0.04f, z}, {0.75f, 0.04f, z}, 0.1f, kCream);
    body.Box({0.5f, 0.18f, 0.05f}, kInk, 0.02f).At({0, 0.33f, kNose});

    body.Box({1, 0.14f, 0.7f}, kSand, 0.06f).At({0, 0.28f, -0.4f});
    body.Box({1, 0.66f, 0.16f}, kSand, 0.08f).Turned({-8, 0, 0}).At({0, 0.6f, -0.76f});
    body.Box({1.4f, 0.34f, 0.22f}, kInk, 0.08f).At({0, 0.7f, 0.56f});
    body.Rod({0.7f, 0.65f, 0.72f}, {0.62f, 1.58f, 0.55f}, 0.03f, kCream).Mirrored();
    body.Rod({-0.62f, 1.58f, 0.55f}, {0.62f, 1.58f, 0.55f}, 0.03f, kCream);
    return body;
}

Model Tyre() {
    Model tyre;
    // The cylinders are turned so that their axis runs along x, across the car. The three layers
    // grow wider, 0.34, 0.36 and 0.39, so that hub and star stand out from the tyre on both sides.
    tyre.Cylinder(kWheelRadius, 0.34f, kInk, 18, 0.1f).Turned({0, 0, 90});
    tyre.Cylinder(0.25f, 0.36f, kCream, 14).Turned({0, 0, 90});
    tyre.Extrusion(StarOutline(0.21f, 0.09f), 0.39f, kTomato).Turned({0, 90, 0});
    return tyre;
}

AudioSource& AddSound(SceneObject& object, const std::string& name, float volume, bool loop) {
    auto& source = object.Add<AudioSource>();
    source.clip = AudioClip::Load("sounds/" + name);
    source.volume = volume;
    source.loop = loop;
    return source;
}

// Fills the two references passed in, which are fields of the car controller. The collider's mount
// and the visible tyre are separate children of the car, so the tyre can be moved and spun without
// moving the collider. The mount is 0.2 above the hub's resting height, and the suspension takes
// up that distance.
void AddWheel(SceneObject& car, float x, float z, Ref<WheelCollider>& collider, Ref<Transform>& mesh) {
    SceneObject& mount = car.CreateChild("Wheel", {x, 0.2f, z});
    collider = mount.Add<WheelCollider>();
    collider->radius = kWheelRadius;
    // Grip that peaks early, and is a little better at the rear, keeps the tail in line without the handbrake.
    collider->sidewaysFriction.stiffness = z < 0 ? 1.6f : 1.25f;
    collider->forwardFriction.stiffness = 1.3f;
    AddSound(mount, "bump", 0.5f, false);
    mount.Add<KestrineSuspensionBumpDetector>();
    mesh = AddModel(car, "Tyre", Tyre(), {x, 0, z}).transform;
}

void AddCockpit(KestrineCarController& controller) {
    SceneObject& car = controller.object();
    Model wheel;
    wheel.Torus(0.17f, 0.045f, kTomato).Turned({90, 0, 0});
    // The wheel is modelled around its own centre and placed only when it is added to the car, so
    // turning its transform spins it on the spot. The spokes point right, left and down, which
    // makes the turn visible.
    for (const Vec3 spoke : {kRight, -kRight, -kUp}) wheel.Rod({}, spoke * 0.17f, 0.018f, kCream, 6);
    wheel.Ball(0.05f, kSun, 10);
    controller.steeringWheel = AddModel(car, "SteeringWheel", wheel, {0, 0.72f, 0.3f}, {20, 0, 0}).transform;
    controller.currentSpeedText_Dashboard = AddWorldLabel(car, "0", {-0.31f, 0.76f, 0.44f}, 0.08f, kLime);
    controller.currentGearText_Dashboard = AddWorldLabel(car, "D", {0.27f, 0.76f, 0.44f}, 0.08f, kSun);

    const Mascot driver = AddMascot(car, {0, 0.3f, -0.32f});
    driver.leftArm.transform.SetLocalEuler({-85, 0, 0});
    driver.rightArm.transform.SetLocalEuler({-85, 0, 0});
}

Ref<SceneObject> AddGlow(SceneObject& car, const Model& model, float alpha = 1) {
    SceneObject& glow = AddModel(car, "Light", model);
    // Being unlit, the lamp keeps its full brightness in shade. The white tint leaves the model's
    // own colours as they are, and only alpha changes the look.
    glow.Get<MeshRenderer>()->material = UnlitMaterial(kSnow.WithAlpha(alpha));
    return glow;
}

// Each lamp is made twice: as a dull lens in one model shared by all lamps, and as a bright ball
// in an object of its own, which its group hands to the light controller. Switching a group off
// therefore leaves the dull lenses in view.
void AddLights(KestrineCarController& controller) {
    SceneObject& car = controller.object();
    Model unlit;
    const auto lamps = [&](std::initializer_list<Vec3> places, float radius, Color color) {
        Model lit;
        for (const Vec3 place : places) {
            unlit.Ball(radius * 0.88f, Lerp(color, kSlate, 0.55f), 10).Scaled({1, 1, 0.5f}).At(place);
            // A little larger and deeper than the dull lens at the same place, so that it covers
            // the lens completely when lit.
            lit.Ball(radius, color, 10).Scaled({1, 1, 0.55f}).At(place);
        }
        return KestrineLightController::Group{AddGlow(car, lit)};
    };
    const auto pair = [&](Vec3 right, float radius, Color color) {
        return lamps({right, {-right.x, right.y, right.z}}, radius, color);
    };
    const auto indicators = [&](float side) {
        // Each side has a lamp at the nose, one at the tail and a small repeater on the dashboard.
        // A side of -1 is the left and 1 the right.
        return lamps(
            {{side * 0.72f, 0.24f, kNose - 0.06f}, {side * 0.68f, 0.26f, kTail + 0.03f}, {side * 0.55f, 0.76f, 0.45f}},
            0.08f, kOrange);
    };
    const auto beams = [&](float length, float dip) {
        Model cones;
        // The beam is a see-through cone and not a light source. It widens with its length, to a
        // radius of 0.7 at 5 and 1.54 at 11. A turn of 90 points it straight ahead, and dip tilts
        // it further, towards the road.
        cones.Lathe({{0.12f, 0}, {length * 0.14f, length}}, kLampGlow, 12)
            .Turned({90 + dip, 0, 0})
            .At({0.5f, 0.42f, kNose})
            .Mirrored();
        return KestrineLightController::Group{AddGlow(car, cones, 0.3f)};
    };

    auto& lights = car.Add<KestrineLightController>();
    lights.lowBeamHeadlights = pair({0.5f, 0.44f, kNose - 0.02f}, 0.16f, kLampGlow);
    lights.highBeamHeadlights = pair({0.24f, 0.52f, kNose - 0.02f}, 0.08f, kSnow);
    lights.lowBeamSpotlights = beams(5, 8);
    lights.highBeamSpotlights = beams(11, 0);
    lights.rearLights = pair({0.58f, 0.5f, kTail + 0.01f}, 0.12f, kRedGlow);
    lights.brakeLights = pair({0.32f, 0.5f, kTail}, 0.12f, kRedGlow);
    lights.reverseLights = pair({0.42f, 0.26f, kTail}, 0.08f, kSnow);
    lights.handbrakeLight = lamps({{0.4f, 0.76f, 0.45f}}, 0.035f, kRedGlow);
    lights.miscLights = pair({0.2f, 0.83f, 0.45f}, 0.02f, kLime);
    lights.leftTurnLights = indicators(-1);
    lights.rightTurnLights = indicators(1);
    // Has to follow the last call of lamps, because each call adds its dull lenses to this model.
    AddModel(car, "Lenses", unlit);
    controller.kestrineLightController = lights;
}

void AddSounds(KestrineCarController& controller) {
    auto& sounds = controller.object().Add<KestrineSoundController>();
    sounds.useSounds = true;
    sounds.kestrineCarController = controller;
    sounds.engineAudio = AddSound(controller.object(), "engine", 0.6f, true);
    // Loops like the engine, but starts silent.
    sounds.tireAudio = AddSound(controller.object(), "tyres", 0, true);
    controller.kestrineSoundController = sounds;
}

}  // namespace

KestrineCarController& AddRoadster(Scene& scene, Vec3 position) {
    // Raised by the wheel radius, so that tyres with their hubs at the origin's height just touch
    // the ground at the given position.
    SceneObject& car = AddModel(scene, "Roadster", Bodywork(), position + kUp * kWheelRadius);
    // Steer has two keys, the first for the positive direction and the second for the negative.
    car.Add<InputActions>().bindings = {{"Accelerate", "W"},     {"Brake", "X"},           {"Steer", "D", "A"},
                                        {"Handbrake", "Space"},  {"StartCar", "I"},        {"SwitchCamera", "C"},
                                        {"Restart", "R"},        {"LowBeamLight", "L"},    {"HighBeamLight", "K"},
                                        {"LeftTurnSignal", "Q"}, {"RightTurnSignal", "E"}, {"HazardLights", "H"}};
    auto& hull = car.Add<BoxCollider>();
    hull.size = {2.1f, 0.8f, kNose - kTail};
    // Centred between nose and tail, at z 0.05. The underside is 0.05 below the origin and so 0.37
    // above the ground, which leaves the wheels to carry the car; windscreen and driver rise above
    // the box.
    hull.center = {0, 0.35f, (kNose + kTail) / 2};
    hull.friction = 0.1f;
    AddCastShadow(car, {1.25f, 2.1f});

    auto& controller = car.Add<KestrineCarController>();
    controller.vehicleRB = car.Add<RigidBody>();
    controller.vehicleRB->mass = 1200;
    controller.vehicleRB->angularDrag = 0.6f;
    // Slightly below the hubs, which makes the car harder to tip over.
    controller.vehicleRB->centerOfMass = Vec3{0, -0.1f, 0};
    AddWheel(car, -kHalfTrack, kHalfWheelbase, controller.frontLeftWheelCollider, controller.frontLeftWheelMesh);
    AddWheel(car, kHalfTrack, kHalfWheelbase, controller.frontRightWheelCollider, controller.frontRightWheelMesh);
    AddWheel(car, -kHalfTrack, -kHalfWheelbase, controller.rearLeftWheelCollider, controller.rearLeftWheelMesh);
    AddWheel(car, kHalfTrack, -kHalfWheelbase, controller.rearRightWheelCollider, controller.rearRightWheelMesh);
    controller.kestrineWheelFrictionController = car.Add<KestrineWheelFrictionController>();
    controller.kestrineWheelFrictionController->kestrineCarController = controller;
    AddCockpit(controller);
    AddLights(controller);
    AddSounds(controller);
    return controller;
}

}  // namespace tk::scenes
