#include "scenes/spectator/SpectatorSide.h"

#include "race/helpers/EventRelays.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Mascot.h"
#include "scenes/race/Circuit.h"
#include "scenes/race/KartModels.h"
#include "scenes/race/TrackScenery.h"
#include "scenes/spectator/ArPrompts.h"
#include "scenes/spectator/Robots.h"
#include "scenes/spectator/Table.h"
#include "spectator/guide/StartTutorial.h"
#include "spectator/guide/Sync321ForAll.h"
#include "spectator/placement/Diagnostics.h"
#include "spectator/placement/OriginRelocators.h"
#include "spectator/tools/SimpleGestureRecognizer.h"
#include "spectator/view/Spectator.h"
#include "spectator/view/SpectatorKartTracker.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace spectator;

/// With this scale the land covers the print exactly.
constexpr float kUnitsPerMetre = circuit::kLandSize.x / kPrintSize.x;
constexpr float kLandAbovePrint = 2;
constexpr float kTableKartScale = 5.5f;

/// A third of a rival kart's triangles, since up to nineteen are in view at once. It stands on y = 0.
Model ToyKartModel(Color paint) {
    Model kart;
    kart.Extrusion({{-1.6f, 0.3f}, {2, 0.3f}, {2, 0.65f}, {0.5f, 1.1f}, {-1.6f, 1.1f}}, 1.7f, paint)
        .Turned({0, -90, 0});
    kart.Box({2.3f, 0.16f, 0.6f}, kSnow).At({0, 1.45f, -1.6f});
    for (const Vec3 place : {kFrontWheel, kBackWheel}) {
        kart.Cylinder(kWheelRadius, 0.56f, kInk, 8).Turned({0, 0, 90}).At(place).Mirrored();
        kart.Disc(0.28f, kSun, 6).Turned({0, 0, -90}).At(place + kRight * 0.3f).Mirrored();
    }
    kart.Add(EggletModel(kCream, 7)).Scaled(1.7f).At(kSeat);
    return kart;
}

/// Shrinks a racer's name as the phone comes close to the kart, so that the name labels the kart and hides nothing.
class ReadableName : public Component {
public:
    float worldHeight = 8;     ///< of the name's box at full size
    float largestPixels = 24;  ///< the box's height on the screen, which its letters overtop by a third

private:
    void LateUpdate() override {
        const Camera* camera = Camera::Main();
        if (!camera) return;
        const float distance = Distance(camera->transform().Position(), transform().Position());
        const float pixels = worldHeight * camera->PixelRect().Size().y /
                             (2 * std::max(distance, 0.01f) * std::tan(camera->fieldOfView * kDegToRad / 2));
        transform().SetLocalScale(kOne * std::min(1.0f, largestPixels / std::max(pixels, 0.01f)));
    }
};

/// A racer's kart on the table. Only spectators see the racers: on a racer's own road another kart would drive
/// through the obstacles that still stand there.
Template RemoteKart() {
    return [made = std::size_t{0}](Scene& scene) mutable -> SceneObject& {
        constexpr Color kPaints[] = {kTomato, kSun, kGrape, kTeal, kOrange, kPink, kOcean};
        const Color paint = kPaints[made++ % std::size(kPaints)];
        SceneObject& kart = scene.Create("RemoteKart", circuit::At(circuit::kRunUp.from, 0, kKartRadius).position);
        auto& follower = kart.Add<race::ARKartFollower>();
        AddModel(kart, "Model", ToyKartModel(paint), -kUp * kKartRadius)
            .transform.SetLocalScale(kOne * kTableKartScale);
        SceneObject& name = kart.CreateChild("Name", kUp * 28);
        name.Add<ReadableName>();
        follower.playerNameText = AddWorldLabel(name, "", {}, 8);
        MakeBillboard(follower.playerNameText->object());
        AddBlobShadow(kart, 1.8f * kTableKartScale, kUp * (0.12f - kKartRadius));
        return kart;
    };
}

Table AddFrame(SceneObject& view, const ArRoom& room) {
    SceneObject& land = view.CreateChild("AREnvironment");
    land.SetActive(false);
    AddTrackScenery(land, Detail::TableTop).FindChild("Sea")->Get<MeshRenderer>()->drawDistance =
        320;  // further off it is only specks
    SceneObject& director = view.CreateChild("Obstacles");
    director.Add<NetworkView>("Obstacles");

    SceneObject& eye = room.camera.object();
    auto& gaze = eye.Add<ARGazeInteractor>();
    gaze.maxDistance = 2 * kUnitsPerMetre;
    gaze.interactableLayer = eye.Add<ARLookAtObsticle>().interactableLayer = MaskOf("table");
    eye.Add<SimpleGestureRecognizer>();
    eye.Add<ARHealthCheck>();
    auto& reach = eye.Add<SphereCollider>();  // a gesture obstacle further off than this is forgotten
    reach.isTrigger = true;
    reach.radius = 0.9f;

    auto& arrows = land.CreateChild("Arrows").Add<GroundArrowMesh>();
    arrows.cam = room.camera;
    arrows.materialTarget1 = ArrowMaterial(kSun);
    arrows.materialTarget2 = ArrowMaterial(kTomato);
    arrows.stripWidth = 13;
    arrows.yOffset = 1.8f;
    return {land,  AddCanvas(land, "TableHud"), director.Add<RemoveObsticlesAR>(), director.Add<ToolInventory>(), gaze,
            arrows};
}

void AddCheerButton(SceneObject& hud, Spectator& cheering) {
    cheering.CheerBar = AddBar(hud, "CheerBar", "", {kBottomLeft, {84, 176}, {136, 30}}, kPink);
    Button& cheer = AddButton(hud, "Cheer", "📣", "Cheer", {kBottomLeft, {84, 84}, {136, 136}}, kPink);
    cheer.onClick.Add(cheering, &Spectator::CheerBarButton);
    cheer.onClick.Add([&crowd = hud.Add<AudioSource>()] {
        if (!crowd.IsPlaying()) crowd.Play(AudioClip::Load("sounds/cheer"));
    });
}

void AddViewButtons(SceneObject& hud, SpectatorKartTracker& view) {
    const struct {
        const char *name, *icon, *word;
        std::function<void()> action;
    } buttons[] = {{"TurnLeft", "↩", "Left", [&view] { view.rotateLeft(); }},
                   {"TurnRight", "↪", "Right", [&view] { view.rotateRight(); }},
                   {"MoveUp", "🔼", "Up", [&view] { view.moveUp(); }},
                   {"MoveDown", "🔽", "Down", [&view] { view.moveDown(); }},
                   {"ZoomOut", "🎯", "Centre", [&view] { view.ZoomOutView(); }},
                   {"ResetView", "🔄", "Reset", [&view] { view.resetObject(); }}};
    SceneObject& tray = AddBox(hud, "ViewButtons", {kTopRight, {-96, -306}, {168, 252}});
    tray.SetActive(false);
    for (int i = 0; i < std::ssize(buttons); ++i) {
        const int column = i % 2, row = i / 2;
        const Place place{kTopLeft, {42 + 84.0f * column, -42 - 84.0f * row}, {82, 82}};
        AddButton(tray, buttons[i].name, buttons[i].icon, buttons[i].word, place, kTeal)
            .onClick.Add(view, buttons[i].action);
    }
    AddButton(hud, "View", "👀", "View", {kTopRight, {-96, -136}, {160, 72}}, kTeal).onClick.Add([&tray] {
        tray.SetActive(!tray.IsActiveSelf());
    });
}

void AddPlacementAndStart(const Table& table, SceneObject& view, const ArRoom& room) {
    SceneObject& timer = AddBox(table.hud, "StartTimer");
    timer.SetActive(false);
    auto& sync = view.Add<Sync321ForAll>();
    // The count says what it counts down to, since helpers may still be in the guide while it runs.
    sync.timerText = AddCounter(timer, "Timer", "🏁", "30", {kTopLeft, {150, -166}, {266, 76}});
    PlaceAt(sync.timerText->object(), Stretched(172, 6, 14, 4));
    AddLabel(*sync.timerText->object().Parent(), "Race in", Stretched(70, 6, 96, 4), 27);
    sync.WorkerBots = table.hud.FindChild("CollectedRobots");
    sync.Tools = table.hud.FindChild("CollectedTools");
    sync.CountDown = AddCountdownCard(table.hud, "CountDown", "GO!");
    WhenShown(*sync.CountDown, [&timer, &tutorial = *view.Get<StartTutorial>()] {
        SetAllActive({timer, tutorial.waitingLoopRoot, tutorial.ThreeTwoOneStart}, false);
        PlayClip(AudioClip::Load("speech/countdown"));
    });

    // Whoever finishes the guide after the start has nobody to wait for, and no time to collect in. And one wait is
    // told at a time: for the pictures first, since nobody can finish the guide without.
    SceneObject& mapWait = AddCard(table.hud, "MapWait", "⏳", "Waiting for the other helpers to find their picture",
                                   kOcean, {kBottom, {0, 96}, {780, 76}});
    const StartTutorial& guide = *view.Get<StartTutorial>();
    for (const auto& card : {guide.waitingLoopRoot, guide.ThreeTwoOneStart}) {
        WhenShown(*card, [card, collecting = sync.Tools, &mapWait, &guideWait = *guide.waitingLoopRoot] {
            card->SetActive(collecting->IsActiveSelf() && !(card == &guideWait && mapWait.IsActiveSelf()));
        });
    }
    mapWait.Add<race::GameEvent>().OnDisableEvent.Add([&guideWait = *guide.waitingLoopRoot] {
        if (StartTutorial::IsWaitingForOthers()) guideWait.SetActive(true);
    });

    auto& relocator = view.Add<FixedOriginRelocator>();
    relocator.trackedImageManager = room.images;
    relocator.trackingOrigin = room.origin;
    relocator.planeManager = room.planes;
    relocator.pointCloudManager = room.points;
    relocator.offsetFromImage = kUp * kLandAbovePrint;
    relocator.AREnvironment = table.land;
    relocator.StartPickupWorkerBots = sync.Tools->Parent();
    relocator.StartTimer = timer;
    relocator.ARVideoLoop = mapWait;
}

void AddTable(SceneObject& view, SpectatorKartTracker& karts, Spectator& cheering) {
    // The karts keep the racers' coordinates, so the view buttons turn the room about the track, not the track.
    SceneObject& turntable = view.CreateChild("Turntable");
    const ArRoom room = AddArRoom(turntable, {.seated = true, .solid = false, .unitsPerMetre = kUnitsPerMetre});
    karts.AR = true;
    karts.Env = turntable;
    karts.ARCameraObject = room.cameraOffset;

    const Table table = AddFrame(view, room);
    const RobotFactory robots;
    AddCrossHair(table.hud);
    AddCheerButton(table.hud, cheering);
    AddViewButtons(table.hud, karts);
    AddPickups(table);
    AddWorkButtons(table);
    AddInventory(table);
    AddHintRobot(table);
    AddGuide(table, robots, view);
    AddWall(table, robots);
    AddTableObstacles(table, robots);
    AddPlacementAndStart(table, view, room);
    AddPicturePrompts(view, room);
    AddGifts(table);
}

}  // namespace

void AddSpectatorSide(const RaceSet& set) {
    // On no view of its own: poses and cheers must reach a device whichever view it shows.
    SceneObject& relay = set.flow.scene().Create("Spectators");
    auto& cheering = relay.Add<Spectator>();
    cheering.PV = relay.Add<NetworkView>("Cheer");

    GiftManager(relay.scene());  // a racer has one too, to turn gifts down

    if (Prefs().GetInt("playertype") != 1) return;
    auto& karts = relay.Add<SpectatorKartTracker>();
    karts.kartTemplate = RemoteKart();
    AddTable(set.spectatorView, karts, cheering);
}

}  // namespace tk::scenes
