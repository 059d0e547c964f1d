/*
 * Builds a scene in which a toy wheel on a dashboard follows the steering display, next to a menu
 * of input diagnostics. Steering flows from the reader into the displays; ToyWheel then takes its
 * angle from the position of the slider's marker, so the wheel and the plate agree.
 * DiagnosticsDesk keeps one child object alive for the chosen diagnostic and replaces it on a new
 * choice or a change of joysticks. The table of diagnostics feeds both the dropdown and the desk,
 * which ties the two by index.
 */
#include "scenes/wheel/WheelSetupScene.h"

#include "platform/input/Input.h"
#include "race/wheel/Diagnostics.h"
#include "race/wheel/WheelAutoAssign.h"
#include "race/wheel/WheelController.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Mascot.h"
#include "scenes/look/Outdoors.h"
#include "scenes/wheel/SteeringHud.h"

namespace tk::scenes {

using namespace palette;
using namespace race;

namespace {

constexpr float kRim = 0.62f;

// Gives each diagnostic type the same plain function signature, so that the table below can store
// a pointer to it.
template <class Diagnostic>
void Attach(SceneObject& object) {
    object.Add<Diagnostic>();
}

/// They run one at a time: several write to the same corner of the screen, or to the log in every frame.
constexpr struct {
    const char *name, *icon;
    void (*attach)(SceneObject&);
} kDiagnostics[] = {{"Axes", "📈", Attach<AndroidAxisProbe>},   {"What moves", "🔎", Attach<AndroidBindingSniffer>},
                    {"Log devices", "🔌", Attach<ListDevices>}, {"Log controls", "🎮", Attach<JoystickAxisDump>},
                    {"Log actions", "📋", Attach<AxisScanner>}, {"Log steering", "🧭", Attach<SteerInputTest>}};

/// Runs the chosen diagnostic, anew whenever the joysticks change, and says what is plugged in.
class DiagnosticsDesk : public Component {
public:
    // BuildWheelSetup assigns both references after it has added the desk. Start and Refresh use
    // them unchecked, so neither may run before that.
    Ref<Dropdown> choice;
    Ref<Label> status;

private:
    void Start() override {
        choice->onValueChanged.Add(*this, &DiagnosticsDesk::Refresh);
        Joysticks::Current().onConnected.Add(*this, &DiagnosticsDesk::Refresh);
        Joysticks::Current().onDisconnected.Add(*this, &DiagnosticsDesk::Refresh);
        Refresh();
    }
    void Refresh() {
        const auto& all = Joysticks::Current().All();
        status->text = all.empty() ? "Plug in a wheel or a joystick." : all.back().name + " is ready. Turn it!";
        // The old diagnostic goes before the new one is attached to a fresh child, so no state
        // carries over, even when the choice is unchanged. On the first call there is nothing to
        // destroy.
        if (running) running->Destroy();
        running = object().CreateChild("Diagnostic");
        // The dropdown's options are filled from this table in its own order, so the value serves
        // directly as an index.
        kDiagnostics[choice->Value()].attach(*running);
    }

    Ref<SceneObject> running;
};

/// Turns the toy wheel with the steering. Each paddle, or its key, puts one hand on the rim.
class ToyWheel : public Component {
public:
    Ref<SteerSliderUI> display;
    Ref<Transform> leftHand, rightHand;

private:
    void Update() override {
        // The marker's share of its travel becomes up to a quarter turn. With rightX at 130, a
        // marker at 65 gives -45 degrees and one at -130 gives 90. rightX must not be zero.
        transform().SetLocalEuler({0, 0, -90 * display->marker->AnchoredPosition().x / display->rightX});
        Reach(*leftHand, -1, "ShiftDown", "Q");
        Reach(*rightHand, 1, "ShiftUp", "E");
    }
    // Moves a hand part of the way to its target in each frame: at 60 frames a second, 14 / 60 or
    // about 0.23 of the remaining distance. The hand is a child of the wheel, so it also turns
    // with it.
    static void Reach(Transform& hand, float side, std::string_view paddle, std::string_view key) {
        const bool holds = Joysticks::Current().Player(0)->Axis(paddle) > 0 || Input::Current().KeyHeld(key);
        hand.SetLocalPosition(
            Lerp(hand.LocalPosition(), {side * (holds ? kRim : kRim + 0.5f), 0, -0.05f}, 14 * FrameTime()));
    }
};

// The small ball is offset by -0.13 * side, towards the hub, which makes the two mittens mirror
// images. The hand starts in its released position, 0.5 outside the rim.
Transform& AddHand(SceneObject& wheel, float side) {
    Model mitten;
    mitten.Ball(0.16f, kSnow, 12).Scaled({1, 1.2f, 1});
    mitten.Ball(0.07f, kSnow, 8).At({-0.13f * side, 0.1f, -0.08f});
    mitten.Torus(0.1f, 0.08f, kTeal, 12).At({0, -0.18f, 0});
    SceneObject& hand = AddModel(wheel, "Hand", mitten, {side * (kRim + 0.5f), 0, 0});
    hand.tag = side < 0 ? "left" : "right";
    hand.Add<SphereCollider>().radius = 0.16f;
    return hand.transform;
}

void AddToyWheel(SceneObject& dashboard, SteerSliderUI& display) {
    Model model;
    model.Torus(kRim, 0.17f, kInk, 28).Turned({90, 0, 0});
    for (const Vec3 spoke : {kRight, -kRight, -kUp}) model.Rod({}, spoke * kRim, 0.07f, kStone);
    model.Cylinder(0.24f, 0.2f, kOcean, 18, 0.05f).Turned({90, 0, 0});
    model.Extrusion(StarOutline(0.17f, 0.08f), 0.04f, kSun).At({0, 0, -0.11f});
    SceneObject& wheel = AddModel(dashboard, "Wheel", model, {0, 0.45f, -0.6f});
    auto& toy = wheel.Add<ToyWheel>();
    toy.display = display;
    toy.leftHand = AddHand(wheel, -1);
    toy.rightHand = AddHand(wheel, 1);

    // The trigger reaches as far as the rim, 0.62. A released hand is centred at 1.12 with a
    // radius of 0.16, so its near edge at 0.96 stays clear; a hand on the rim overlaps. Changing
    // the rim, the hand's collider or the 0.5 gap shifts this balance.
    auto& grip = wheel.CreateChild("Grip").Add<SphereCollider>();
    grip.radius = kRim;
    grip.isTrigger = true;
    ParticleSystem& stars = AddSparkles(wheel, kSun, {0, 0, -0.2f});
    stars.burst = 1;
    grip.object().Add<WheelController>().OnTriggerStayEvent.Add(stars, &ParticleSystem::Play);
}

/// Returns the arrow beside the two lamps.
SceneObject& AddIndicators(SceneObject& dashboard, float side, std::array<MaterialPtr, 2>& materials) {
    Model lamp, arrow;
    lamp.Ball(0.16f, Darker(kOrange, 0.3f), 12).Scaled({1, 1, 0.5f});
    // Each lamp is shown separately from the one model, and its material is handed back through
    // the array so that SteerArrows can reach it. The lamps sit at 1.55 and 1.97 from the middle.
    for (std::size_t i = 0; i < materials.size(); ++i) {
        materials[i] = Show(dashboard.CreateChild("Lamp", {side * (1.55f + 0.42f * i), 0.15f, -0.4f}), lamp).material;
    }
    arrow.Extrusion(ArrowOutline(0.8f, 0.6f), 0.12f, kSun).Turned({0, 0, -90 * side});
    return AddModel(dashboard, "Arrow", arrow, {side * 1.8f, 1, 0});
}

// The hud is const, but its members are references, so the displays behind them can still be wired
// here.
void AddDashboard(Scene& scene, const SteeringHud& hud) {
    Model model;
    model.Box({4.8f, 1, 0.8f}, kTomato, 0.3f);
    SceneObject& dashboard = AddModel(scene, "Dashboard", model, {0, 0.5f, 0});
    AddToyWheel(dashboard, hud.slider);
    hud.slider.LeftIndecator = AddIndicators(dashboard, -1, hud.arrows.LeftSide);
    hud.slider.RightIndecator = AddIndicators(dashboard, 1, hud.arrows.RightSide);
    AddBlobShadow(scene.Create("Ground"), 2.2f).transform.SetLocalScale({1.1f, 0.35f, 1});
    MakeLively(AddMascot(dashboard, {0, 0.5f, 0.3f}, {0, 180, 0}));
}

}  // namespace

void BuildWheelSetup(Scene& scene) {
    AddMainCamera(scene, {0, 2.2f, -5.4f}, {0, 0.9f, 0}, 44);
    AddMeadow(scene, 7);
    SceneObject& input = scene.Create("Input");
    input.Add<WheelAutoAssign>();

    SceneObject& canvas = AddCanvas(scene, "Hud");
    AddDashboard(scene, AddSteeringHud(canvas, kBottom, {0, 112}, input.Add<WheelSteerReader>()));
    // The diagnostics write into the upper left corner.
    PlaceAt(AddHomeButton(canvas).object(), {kBottomLeft, {66, 66}, {100, 100}});
    AddHint(canvas, "⌨ Without a wheel: arrow keys steer, Q and E are the paddles");

    std::vector<Dropdown::Option> options;
    for (const auto& diagnostic : kDiagnostics) options.push_back({diagnostic.name, Emoji(diagnostic.icon)});
    auto& desk = input.Add<DiagnosticsDesk>();
    desk.choice = AddDropdown(canvas, "Diagnostic", options, {kTopRight, {-176, -58}, {320, 76}});
    desk.status = AddMessage(canvas, "Status", "🕹", "", {kTop, {0, -62}, {560, 88}});
}

}  // namespace tk::scenes
