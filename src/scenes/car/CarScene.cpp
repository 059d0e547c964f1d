/*
 * Builds the driving scene: course, car, five cameras and a screen of pedals, buttons and gauges.
 * ControlChooser decides on each tick whether the car follows the on-screen pedals or its own
 * keys, while the action buttons bypass it and send named actions to the car's InputActions.
 * BuildCar joins the parts in an order that counts: the chooser comes before the car, and the car
 * before whatever needs its object. The chooser's references must all be filled before its first
 * tick.
 */
#include "scenes/car/CarScene.h"

#include "carcontroller/DemoHelpers.h"
#include "platform/input/Input.h"
#include "platform/input/InputActions.h"
#include "platform/motion/FollowCamera.h"
#include "scenes/car/Course.h"
#include "scenes/car/Roadster.h"
#include "scenes/look/Controls.h"

namespace tk::scenes {

using namespace palette;
using namespace Kestrine;

namespace {

/// Hands the car to whichever controls are in use. The arrow keys work the on-screen pedals.
class ControlChooser : public Component {
public:
    Ref<KestrineCarController> car;
    Ref<Control> go, back, left, right;

private:
    // The choice is made again on physics ticks, so that no physics step works with flags from an
    // earlier frame.
    void FixedUpdate() override { Update(); }
    void Update() override {
        const Input& input = Input::Current();
        bool usesPedals = false;
        const auto held = [&](const Ref<Control>& pedal, std::string_view key) {
            const bool down = pedal->IsPressed() || input.KeyHeld(key);
            usesPedals = usesPedals || down;
            return down;
        };
        // All four calls run on every tick, also with false, so that letting go of a pedal reaches
        // the car. They fill in usesPedals too, and so must come before the flags are set.
        car->OnUIAccelerate(held(go, "Up"));
        car->OnUIReverse(held(back, "Down"));
        car->OnUITurnLeft(held(left, "Left"));
        car->OnUITurnRight(held(right, "Right"));
        // The foot brake, with its lights, is a message, which the car heeds only while it reads no keys itself.
        const bool usesFootBrake = input.KeyHeld("X");
        car->auto_ = !usesFootBrake;
        // Holding Up makes this false, and holding X as well makes it true again.
        car->keyboard = usesFootBrake || !usesPedals;
        if (!usesFootBrake) return;
        // Or it would go on with the throttle and the lock that it read last.
        car->OnAccelerate(0);
        // The sources can add up: an axis of 1 with the right pedal pressed makes 2, which is
        // clamped to 1. Both pedals together cancel out.
        car->OnSteer(Clamp(input.Axis("Horizontal") + right->IsPressed() - left->IsPressed(), -1, 1));
    }
};

SceneObject& AddCamera(SceneObject& object, float fieldOfView, float nearClip) {
    object.tag = "MainCamera";
    auto& camera = object.Add<Camera>();
    camera.fieldOfView = fieldOfView;
    camera.nearClip = nearClip;
    camera.farClip = 500;
    return object;
}

// The rig is an object of the scene and not a child of the car, so it can lag behind the car's
// turns.
SceneObject& AddChaseCamera(SceneObject& car, std::string name, Vec3 offset) {
    auto& rig = AddCamera(car.scene().Create(std::move(name)), 55, 0.5f).Add<FollowCamera>();
    rig.follow = car.transform;
    rig.followOffset = offset;
    rig.aimOffset = {0, 0.8f, 1.5f};
    rig.fieldOfView = 55;
    rig.headingLag = 0.3f;
    return rig.object();
}

void AddCameras(SceneObject& car) {
    // The cockpit, locked and wheel cameras are children of the car and move rigidly with it. The
    // locked one looks back from the front right: over 5 units of z, its yaw of -152 takes the
    // view 2.66 to the left, from x 2.6 to about the car's centre line.
    car.Add<KestrineCameraController>().cameras = {
        AddCamera(car.CreateChild("CockpitCamera", {0, 1.12f, -0.42f}, {11, 0, 0}), 64, 0.55f),
        AddChaseCamera(car, "CloseCamera", {0, 2.7f, -6.2f}), AddChaseCamera(car, "FarCamera", {0, 6.5f, -12}),
        AddCamera(car.CreateChild("LockedCamera", {2.6f, 1.9f, 5}, {14, -152, 0}), 50, 0.3f),
        AddCamera(car.CreateChild("WheelCamera", {-1.75f, 0.4f, -0.6f}, {5, 8, 0}), 60, 0.2f)};
}

void AddPedals(SceneObject& hud, ControlChooser& chooser) {
    chooser.left = AddButton(hud, "Left", "👈", "Left", {kBottomLeft, {80, 130}, {128, 128}}, kOcean);
    chooser.right = AddButton(hud, "Right", "👉", "Right", {kBottomLeft, {220, 130}, {128, 128}}, kOcean);
    chooser.back = AddButton(hud, "Back", "✋", "Back", {kBottomRight, {-220, 124}, {128, 116}}, kTomato);
    chooser.go = AddButton(hud, "Go", "🚗", "Go", {kBottomRight, {-80, 150}, {128, 168}}, kLeaf);
}

void AddActionButtons(SceneObject& hud, InputActions& actions) {
    const auto add = [&](const char* name, const char* icon, std::string action, const Place& place, Color color) {
        Button& button = AddButton(hud, name, icon, name, place, color);
        // The name is copied because the parameter is gone once add returns. It has to match a
        // binding made in AddRoadster.
        button.onPress.Add(actions, [&actions, action] { actions.Send(action, 1); });
        button.onRelease.Add(actions, [&actions, action] { actions.Send(action, 0); });
    };
    add("Again", "🔄", "Restart", {kTopRight, {-66, -66}, {100, 100}}, kLeaf);
    add("View", "🎥", "SwitchCamera", {kTopRight, {-176, -66}, {100, 100}}, kGrape);
    add("Lights", "💡", "LowBeamLight", {kTopRight, {-286, -66}, {100, 100}}, kTeal);
    add("Slide", "🌀", "Handbrake", {kBottomRight, {-220, 244}, {128, 100}}, kOrange);
}

void AddGauges(SceneObject& hud, KestrineCarController& car) {
    car.currentSpeedText_UI = AddCounter(hud, "Speed", "💨", "0", {kTop, {-70, -52}, {170, 72}});
    car.currentGearText_UI = AddCounter(hud, "Gear", "⚙", "D", {kTop, {92, -52}, {130, 72}});
    Image& fill = AddBar(hud, "Throttle", "", {kTop, {0, -108}, {290, 24}}, kLime);
    car.accelerationSlider = fill.object().Add<Slider>();
    car.accelerationSlider->fill = fill;
    // The slider serves as a gauge: it takes no input, yet is not muted for that.
    car.accelerationSlider->interactable = car.accelerationSlider->mutedWhenUnusable = false;
}

}  // namespace

void BuildCar(Scene& scene) {
    AddCarCourse(scene);
    // Made first, so that it has chosen before the keys reach the car.
    auto& chooser = scene.Create("Controls").Add<ControlChooser>();
    KestrineCarController& car = AddRoadster(scene, {});
    chooser.car = car;
    car.object().Add<HideCursor>();
    car.object().Add<Restart>();
    AddCameras(car.object());

    SceneObject& hud = AddCanvas(scene, "Hud");
    AddHomeButton(hud);
    AddPedals(hud, chooser);
    AddActionButtons(hud, *car.object().Get<InputActions>());
    AddGauges(hud, car);
    AddHint(hud, "⌨ Arrows or W A S D: drive    Space: slide    Esc: mouse", 70);
    AddHint(hud, "X: brake    C: view    L K: lights    Q E H: blinkers    I: engine    R: again");
}

}  // namespace tk::scenes
