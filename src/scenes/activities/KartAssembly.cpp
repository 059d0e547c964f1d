/*
 * Lets the player put the kart together on the run-up: it starts with planks and cart wheels, and
 * four parts on the road bring the real ones. AddKartAssembly fills an EquipeKartParts with what
 * to hide and show for each part, chains the parts so that each leads to the next, and gives it
 * the barrier, the panel, the alerts and a side camera. SwapTrim and SwapWheels change the
 * finished kart, so its trim and wheels must exist before they run.
 */
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "race/pickups/EquipeKartParts.h"
#include "scenes/activities/Course.h"
#include "scenes/look/Flourishes.h"
#include "scenes/look/Portrait.h"
#include "scenes/race/KartModels.h"
#include "scenes/race/TrackZones.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace race;

// The parts lie at -92, -72, -52 and -32, which leaves 18 between the last one and the barrier.
constexpr float kFirstPart = -92, kPartGap = 20, kBarrier = -14;

/// Keeps a camera at the kart's side, and its picture inside a frame on the screen.
class SideView : public Component {
public:
    Ref<Transform> kart;
    Ref<RectTransform> frame;

private:
    // The viewport is given in fractions of the screen, taken from two opposite corners of the
    // frame. A left edge at pixel 960 on a screen 1280 wide becomes 0.75. Doing this each frame
    // keeps the picture inside when the screen changes size.
    void LateUpdate() override {
        transform().SetPosition(kart->ToWorld({5.6f, 2.4f, 1.4f}));
        transform().LookAt(kart->ToWorld({0, 1.1f, 0}));
        const Vec2 screen = Device::Current().screen.Size();
        const auto corners = frame->WorldCorners();
        const Vec3 size = corners[2] - corners[0];
        object().Get<Camera>()->viewport = {corners[0].x / screen.x, corners[0].y / screen.y, size.x / screen.x,
                                            size.y / screen.y};
    }
};

Model CartWheelModel() {
    Model wheel;
    wheel.Cylinder(kWheelRadius, 0.22f, kWood, 7);
    wheel.Box({0.8f, 0.26f, 0.12f}, Darker(kWood, 0.4f));
    return wheel;
}

Model PlankModel(float width) {
    Model plank;
    plank.Box({width, 0.2f, 0.1f}, kWood).Turned({0, 0, 9});
    return plank;
}

/// Two wheels on their axle, turned so that both tread and hub show.
Model AxleModel(Color hub) {
    // The axle is assembled first and then added to a second model, so that wheels and rod turn as
    // one piece.
    Model axle, turned;
    axle.Add(KartWheelModel(hub)).Turned({0, 0, 90}).At({0.75f, 0, 0}).Mirrored();
    axle.Rod({-0.75f, 0, 0}, {0.75f, 0, 0}, 0.1f, kStone);
    turned.Add(axle).Turned({0, 35, 0});
    return turned;
}

// Moves `middle` to the origin before turning, so the model turns about its own middle and fits
// the window that AddPartIcon draws.
Model Centred(const Model& model, Vec3 middle, Vec3 euler) {
    Model centred;
    centred.Add(model).At(-middle).Turned(euler);
    return centred;
}

/// The kart starts with a plank in the place of that trim.
PartsToEquipe SwapTrim(SceneObject& chassis, std::string partName, std::string_view trim, Vec3 place) {
    // The trim is looked up by name and dereferenced, so the chassis must have a child of that
    // name.
    SceneObject& fitted = *chassis.FindChild(trim);
    return {std::move(partName), {}, {fitted}, {AddModel(chassis, "Plank", PlankModel(1.5f), place)}};
}

/// The kart starts on cart wheels. A front wheel is fitted as it is, a back wheel with its mount.
PartsToEquipe SwapWheels(SceneObject& chassis, std::string partName, Ref<Transform>& right, Ref<Transform>& left) {
    PartsToEquipe part{std::move(partName)};
    // These point at the controller's own references, so the assignment at the end of the loop
    // makes the controller drive the cart wheels while the real ones wait.
    for (Ref<Transform>* wheel : {&right, &left}) {
        // The mount must be read before `*wheel` is replaced, since it is found through the real
        // wheel.
        Transform& mount = *(*wheel)->Parent();
        part.NewParts.emplace_back(part.partName == "backwheels" ? mount.object() : (*wheel)->object());
        // The cart wheel is added to the chassis at the mount's place and not to the mount itself,
        // because a back mount is hidden along with its wheel.
        SceneObject& old = AddKartWheel(chassis, mount.LocalPosition(), CartWheelModel());
        part.OldParts.emplace_back(old);
        *wheel = old.transform;
    }
    return part;
}

/// The part floats in every lane, and its trigger spans the road.
KartParts& AddPart(SceneObject& parent, const std::string& name, const Model& look, float distance) {
    // The figures are children of the zone, so hiding the zone takes the part out of all three
    // lanes at once.
    SceneObject& zone = AddZone(parent, "KartPart", "part", distance);
    for (const float lane : {-circuit::kLaneWidth, 0.0f, circuit::kLaneWidth}) {
        Model figure;
        figure.Add(look).Scaled(1.7f);
        figure.Torus(2.5f, 0.3f, kSun, 16).Turned({90, 0, 0});
        MakeTempting(AddModel(zone, "Figure", figure, {lane, 2.5f, 0}));
    }
    auto& part = zone.Add<KartParts>();
    part.partName = name;
    part.Delay = 0.05f;
    return part;
}

Image& AddPartIcon(SceneObject& panel, const Model& look, int index) {
    auto& icon = AddBox(panel, "Part", {kLeftEdge, {34 + 48.0f * index, 0}, {46, 46}}).Add<Image>();
    // The window runs from -1.25 to 1.25 both ways, so only a model centred on the origin is
    // framed well. Icons sit at 34, 82, 130 and 178.
    icon.sprite = Portrait(look, {-1.25f, -1.25f, 2.5f, 2.5f}, 64);
    SceneObject& tick = AddIcon(icon.object(), "✅", {kBottomRight, {-10, 8}, {28, 28}}).object();
    tick.Add<PopIn>();
    tick.SetActive(false);
    return icon;
}

SceneObject& AddBarrier(SceneObject& parent) {
    Model bar;
    // Eleven stripes of 2 have their centres from -10 to 10, a bar 22 wide with the same colour at
    // both ends.
    for (int stripe = 0; stripe < 11; ++stripe)
        bar.Box({2, 0.9f, 0.4f}, stripe % 2 == 0 ? kTomato : kSnow).At({2.0f * (stripe - 5), 1.7f, 0});
    for (const float x : {3.0f, 9.0f}) bar.Cone(0.7f, 0.15f, 1.4f, kOrange, 8).At({x, 0.7f, 0}).Mirrored();
    SceneObject& barrier = AddOnTrack(parent, "StartBarrier", kBarrier, 0, 0);
    Show(barrier, bar);
    // The collider is solid, not a trigger, so it stops the kart across the track's full width for
    // as long as the barrier is there.
    barrier.Add<BoxCollider>().size = {2 * circuit::kHalfWidth, 8, 0.5f};
    return barrier;
}

void AddSideView(const Course& course, EquipeKartParts& fitter) {
    // Only the four sides: the canvas is drawn over every camera.
    SceneObject& frame = AddBox(course.set.hud, "KartSideView", {kTopRight, {-133, -366}, {238, 130}});
    // The lengths 246 and 138 are the frame's 238 and 130 plus the 8 of a side's thickness, so the
    // corners close.
    for (const Vec2 edge : {kTop, kBottom}) AddPlate(frame, "Side", {edge, {}, {246, 8}}, kSnow);
    for (const Vec2 edge : {kLeftEdge, kRightEdge}) AddPlate(frame, "Side", {edge, {}, {8, 138}}, kSnow);
    fitter.KartSideViewPortal = frame;

    fitter.KartSideViewCamera = course.set.hud.CreateChild("KartSideCamera");
    auto& camera = fitter.KartSideViewCamera->Add<Camera>();
    camera.depth = 1;
    camera.fieldOfView = 34;
    camera.nearClip = 1;
    camera.farClip = 9;
    camera.backdrop = Camera::Backdrop::Color;
    camera.backdropColor = Lighter(kSky);
    // Nothing until the view first follows its frame: the whole screen would hide the race for a frame at GO.
    camera.viewport = {0, 0, 0, 0};
    auto& view = fitter.KartSideViewCamera->Add<SideView>();
    view.kart = course.set.kart.chassis.transform;
    view.frame = RectTransform::Of(frame);
}

}  // namespace

void AddKartAssembly(const Course& course, const RacerAlerts& alerts) {
    SceneObject& chassis = course.set.kart.chassis;
    KartController& kart = course.set.kart.controller;
    auto& fitter = course.body.Add<EquipeKartParts>();
    fitter.controller = kart;
    // The order here is the order on the road. `looks` below must list the same parts in the same
    // order, as the loop pairs the two by index.
    fitter.Modification = {SwapTrim(chassis, "wing", "Wing", {0, 1.1f, -1.65f}),
                           SwapWheels(chassis, "backwheels", kart.backRightWheel, kart.backLeftWheel),
                           SwapTrim(chassis, "bumper", "Bumper", {0, 0.42f, 1.9f}),
                           SwapWheels(chassis, "frontwheels", kart.frontRightWheel, kart.frontLeftWheel)};
    const Model looks[] = {Centred(KartWingModel(kTomato), {0, 1.2f, -1.7f}, {-35, 0, 0}), AxleModel(kSun),
                           Centred(KartBumperModel(kTomato), {0, 0.42f, 1.95f}, {0, 0, 20}), AxleModel(kSun)};

    SceneObject& panel =
        AddTile(course.set.hud, "CollectedParts", {kTopRight, {-133, -470}, {246, 64}}, kCream).object();
    fitter.CollectedItemsPanel = panel;
    fitter.ItemPicked = AddLabel(panel, "0", {kRightEdge, {-24, 2}, {36, 48}}, 34);

    Ref<KartParts> previous;
    for (int i = 0; i < std::ssize(looks); ++i) {
        PartsToEquipe& modification = fitter.Modification[i];
        // The real parts exist from the start and are only hidden, so fitting one is a matter of
        // swapping which objects are active.
        SetAllActive(modification.NewParts, false);
        modification.PartIcon = AddPartIcon(panel, looks[i], i);
        KartParts& part = AddPart(course.set.world, modification.partName, looks[i], kFirstPart + kPartGap * i);
        // Only the first part starts visible. Each later one is hidden and handed to the one
        // before it as NextObject, so the wing leads to the back wheels, then the bumper, then the
        // front wheels.
        if (previous) {
            part.object().SetActive(false);
            previous->NextObject = part.object();
        }
        previous = part;
    }

    // The fitter holds the barrier in a list, so more obstacles can be added to it.
    fitter.StartObs = {AddBarrier(course.set.world)};
    fitter.WarningVideoPortal = alerts.portal;
    fitter.WarningVideoPortal->SetActive(false);
    fitter.MapSource = alerts.mapPicture;
    fitter.NewMap = alerts.raceMap;
    fitter.MiniMapFlag = alerts.minimap;
    fitter.OnPartEquiped.Add([&panel] { PunchScale(panel.transform, kOne * 0.1f, 0.3f); });
    fitter.OnAllPartsEquiped.Add([] { PlayClip(Sound("fanfare"), 0.5f); });
    course.effects.PickUpPart = course.AddBurst(kSnow, "🔧");
    course.effects.HappyPickUpPart = {Sound("success"), Sound("chime")};
    AddSideView(course, fitter);
}

}  // namespace tk::scenes
