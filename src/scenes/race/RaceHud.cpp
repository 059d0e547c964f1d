/*
 * Builds the race display and the controls, and hands each piece to the race component that
 * updates it. The display holds the lap counter, the gauges and the frame for questions; the
 * controls are a steering wheel with indicators, a joystick and a boost button. A chooser
 * component settles at its start whether the joystick steers, then feeds a connected wheel into
 * the steering axis every frame. Pieces that the race reveals later are built first and then
 * switched off.
 */
#include "platform/input/Input.h"
#include "platform/input/TouchAxes.h"
#include "race/wheel/WheelAutoAssign.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Flourishes.h"
#include "scenes/race/RaceSet.h"
#include "scenes/wheel/SteeringHud.h"

namespace tk::scenes {
namespace {

using namespace palette;

/// Gives the kart the best control that the device has: a wheel, else the tilt sensor, else the on-screen joystick.
/// With none of those the arrow keys tilt.
class ControlChooser : public Component {
public:
    Ref<race::KartController> kart;
    Ref<race::WheelSteerReader> wheel;
    Ref<Button> boost;
    Ref<SceneObject> keyHint;

private:
    void Start() override {
        const Input& input = Input::Current();
        // Settled once, at the start. A tablet with both a tilt sensor and a touch screen gets no
        // joystick, because tilt comes first.
        kart->joystickControl = !HasWheel() && !input.hasAccelerometer && input.hasTouchScreen;
        SetActive(keyHint, !kart->joystickControl);
    }
    void Update() override {
        const Input& input = Input::Current();
        // Checked every frame, so a wheel plugged in during the race takes over, unless the
        // joystick was chosen at the start.
        kart->useTouchAxisSteering = HasWheel() && !kart->joystickControl;
        if (kart->useTouchAxisSteering)
            TouchAxes::Current().Set("Horizontal", wheel->GetSteerValue() + input.Axis("Horizontal"));
        // Space goes through the button's own click, so it obeys the same rules and does nothing
        // while the button is not running.
        if (input.KeyPressed("Space") && boost->IsRunning()) boost->onClick.Fire();
    }
    static bool HasWheel() { return !Joysticks::Current().All().empty(); }
};

// Switches off the whole message, which is the label's parent, and returns that for the race to
// show later.
SceneObject& Hidden(Label& message) {
    message.object().Parent()->SetActive(false);
    return *message.object().Parent();
}

SceneObject& AddLapPicture(SceneObject& panel, int lap, int laps) {
    SceneObject& picture = AddHeadline(panel, fmt::format("{}/{}", lap, laps), Stretched(66, 0, 8, 0), 50).object();
    picture.Add<PopIn>();
    // The counter opens on lap 1, so the other picture waits.
    picture.SetActive(lap == 1);
    return picture;
}

void AddLapDisplay(const RaceSet& set) {
    race::Moving& moving = set.kart.moving;
    SceneObject& panel = AddTile(set.hud, "LapCounter", {kTopLeft, {100, -168}, {168, 76}}, kTeal).object();
    AddIcon(panel, "🏁", {kLeftEdge, {40, 2}, {48, 48}});
    moving.lap1 = AddLapPicture(panel, 1, moving.max_laps);
    moving.lap2 = AddLapPicture(panel, 2, moving.max_laps);
    moving.panelCounter = panel;
    panel.Add<PopIn>();
    panel.SetActive(false);

    // The lap in plain figures, which the pictures above replace as soon as the race starts.
    moving.panelLap = AddBox(panel, "LapText");
    moving.txtLap = AddHeadline(*moving.panelLap, "", {kMiddle, {0, 0}, {50, 70}}, 50);
    moving.txtMaxLap =
        AddHeadline(*moving.panelLap, fmt::format("/{}", moving.max_laps), {kMiddle, {48, 0}, {60, 70}}, 50);

    Label& lastLap = AddHeadline(set.hud, "🏁 Last lap! 🏁", {kMiddle, {0, 70}, {760, 130}}, 88, kSun);
    lastLap.object().Add<PopIn>();
    lastLap.object().SetActive(false);
    moving.FinalLapIndicator = lastLap.object();
    // Beside the lap counter: the middle of the top row is for the questions and the road's warnings.
    moving.Egglet =
        Hidden(AddMessage(set.hud, "LastLapHint", "🐣", "Well done! One more lap!", {kTopLeft, {391, -168}, {390, 80}}));
}

void AddGauges(const RaceSet& set) {
    // Rows are 54 apart, counted downwards from 0: the speed bar sits at -244 and the cheer bar at
    // -406.
    const auto row = [](float number) { return Place{kTopLeft, {126, -244 - 54 * number}, {160, 38}}; };
    set.kart.controller.speedFillImage = AddBar(set.hud, "Speed", "💨", row(0), kSky);
    Image& fuel = AddBar(set.hud, "Fuel", "⛽", row(1), kLeaf);
    fuel.SetFillAmount(1);
    set.kart.moving.fuelBar = fuel;
    // The tank drains from the end of the intro on, also while the racer waits for the spectators.
    WhenShown(set.hud, [&moving = set.kart.moving, &fuel] { moving.addFuel(1 - fuel.FillAmount()); });
    // Picked as the last image in the row, so it depends on the order in which AddBar creates
    // them.
    set.kart.moving.fuelSign = fuel.object().Parent()->GetAllInChildren<Image>().back();
    set.flow.BoostFiller = AddBar(set.hud, "BoostBar", "💎", row(2), kGrape);
    set.flow.CheerBar = AddBar(set.hud, "CheerBar", "👏", row(3), kPink);
}

void AddQuestionFrame(const RaceSet& set) {
    SceneObject& frame = AddBox(set.hud, "QuestionZone");
    // One strip along the top and one along the bottom, both shown and hidden through the frame.
    for (const Vec2 edge : {kTop, kBottom}) AddPlate(frame, "Glow", {edge, {}, {4000, 24}}, kSun, 0);
    frame.SetActive(false);
    set.kart.moving.questionZone = frame;
}

/// An indicator on each side of the kart: a lamp that blinks, and its glow.
void AddIndicators(const RaceSet& set, const SteeringHud& steering) {
    Model lamp, glow;
    lamp.Ball(0.15f, kOrange, 8);
    glow.Extrusion(ArrowOutline(0.6f, 0.55f), 0.08f, kSun);
    for (const float side : {-1.0f, 1.0f}) {
        auto& materials = side < 0 ? steering.arrows.LeftSide : steering.arrows.RightSide;
        // Each side hands over the materials of two lamps, one at the back and one further
        // forward, so that both can be lit together.
        materials = {Show(set.kart.chassis.CreateChild("Indicator", {0.66f * side, 0.72f, -1.46f}), lamp).material,
                     Show(set.kart.chassis.CreateChild("Indicator", {0.95f * side, 0.84f, 0.4f}), lamp).material};
        // Opposite quarter turns make the two arrows point away from each other.
        SceneObject& arrow =
            AddModel(set.kart.chassis, "IndicatorArrow", glow, {1.55f * side, 1.45f, -1.6f}, {0, 0, -90 * side});
        arrow.SetActive(false);
        (side < 0 ? steering.slider.LeftIndecator : steering.slider.RightIndecator) = arrow;
    }
}

}  // namespace

void AddRaceHud(const RaceSet& set) {
    AddQuestionFrame(set);
    AddLapDisplay(set);
    AddGauges(set);
    set.flow.PlayerNameLocal = AddHeadline(set.hud, "", {kTopLeft, {112, -452}, {200, 40}}, 26);
}

// The order matters: the wheel reader goes into the steering display, and the indicators are then
// attached to that display's arrows and slider.
void AddRaceControls(const RaceSet& set) {
    race::KartController& kart = set.kart.controller;
    kart.object().Add<race::WheelAutoAssign>();
    auto& wheel = kart.object().Add<race::WheelSteerReader>();
    wheel.kartController = kart;
    const SteeringHud steering = AddSteeringHud(set.hud, kBottom, {0, 46}, wheel);
    steering.root.transform.SetLocalScale(kOne * 0.6f);
    AddIndicators(set, steering);

    set.flow.Joystick = AddJoystick(set.hud, "Joystick", {kBottomLeft, {130, 124}, {210, 210}}).object();

    Button& boost = AddButton(set.hud, "Boost", "🚀", "Boost", {kBottom, {290, 84}, {132, 132}}, kOrange);
    boost.object().Add<Pulse>();
    boost.object().SetActive(false);
    // A press during a running boost is ignored. The Space key arrives here too.
    boost.onClick.Add(kart, [&kart] {
        if (!kart.crystalBoostActive) kart.CrystalBoost();
    });
    set.flow.BoostSign = boost.object().Get<Image>();
    // AddFinish looks this box up by name to hide it at the end, so the name and the parent must
    // stay as they are.
    SceneObject& keyHint = AddBox(*set.flow.cStart, "SteeringHint");
    AddHint(keyHint, "Steer with the ⬅ ➡ keys. Space fires the boost.");

    // The chooser uses all four references without checking them, so each has to be set here
    // before it starts.
    auto& chooser = set.racerView.Add<ControlChooser>();
    chooser.kart = kart;
    chooser.wheel = wheel;
    chooser.boost = boost;
    chooser.keyHint = keyHint;
}

}  // namespace tk::scenes
