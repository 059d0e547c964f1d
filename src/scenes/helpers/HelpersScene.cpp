/*
 * Builds the helpers' fair: a swaying camera over a meadow, seven stalls, a row of controls and a
 * mascot that the player can push about. BuildHelpers makes the HUD before the stalls, since two
 * of them take the click event of a button as their trigger. The order of creation also matters
 * for the way to the AR corner, which hides the parentless objects built between the sound player
 * and that last step. Pressing AR swaps the fair for the corner.
 */
#include "scenes/helpers/HelpersScene.h"

#include "minigames/shell/RotateFromDefaultAdvanced.h"
#include "race/helpers/AudioManager.h"
#include "race/helpers/CameraFollowers.h"
#include "race/helpers/CountDownTimer.h"
#include "race/helpers/Decorations.h"
#include "race/helpers/ObjectMover.h"
#include "race/track/TrackCameras.h"
#include "scenes/helpers/ArCorner.h"
#include "scenes/helpers/Exhibits.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Mascot.h"
#include "scenes/look/Outdoors.h"
#include "scenes/look/SoundPlayer.h"

namespace tk::scenes {

using namespace palette;
using namespace race;

namespace {

/// The camera sways a little, which shows what follows it.
SceneObject& AddSwayingCamera(Scene& scene) {
    // The crane stands at the origin and begins at -5 degrees. The swing of 10 takes it to 5 and
    // back, so the camera sways evenly about the middle of the fair.
    SceneObject& crane = scene.Create("Crane", {}, {0, -5, 0});
    SceneObject& camera = AddMainCamera(scene, {0, 4.9f, -11.5f}, {0, 0.6f, 1}, 46).object();
    // With false the camera keeps its position and angle as values relative to the crane, which
    // then carries it round.
    camera.SetParent(&crane, false);
    auto& sway = crane.Add<minigames::RotateFromDefaultAdvanced>();
    sway.rotationOffsetEuler = {0, 10, 0};
    sway.duration = 6;
    sway.yoyoLoop = true;
    return camera;
}

void AddZoom(SceneObject& hud, SceneObject& camera) {
    auto& scaler = camera.Add<CameraScaler>();
    scaler.scale = 0.7f;
    // Starts at the normal view; each press of the button flips the flag.
    scaler.applyScale = false;
    AddButton(hud, "Zoom", "🔍", "Zoom", {kTopLeft, {286, -66}, {100, 100}}, kGrape).onClick.Add([&scaler] {
        scaler.applyScale = !scaler.applyScale;
    });
}

void AddButterfly(Scene& scene) {
    auto& butterfly = scene.Create("Butterfly", {0, 5, 0}).Add<SpriteRenderer>();
    butterfly.sprite = Emoji("🦋");
    butterfly.size = {0.4f, 0.4f};
    auto& follower = butterfly.object().Add<ARAlwaysInView>();
    follower.distanceFromCamera = 5;
    follower.heightOffset = 1.35f;
    follower.followSpeed = 1.5f;
}

SceneObject& AddStall(Scene& scene, std::string sign, Vec3 position, Vec3 signPlace = {0, 0.05f, -1.1f}) {
    // The name is built from `sign` before the next statement moves the string away, so the two
    // must stay in this order.
    SceneObject& stall = scene.Create(sign + " stall", position);
    // Stalls in the back row, with z above 0, get larger lettering to make up for the distance.
    // The sign stands 0.15 above `signPlace`, so the usual one is at height 0.2.
    AddWorldLabel(stall, std::move(sign), signPlace + kUp * 0.15f, position.z > 0 ? 0.36f : 0.22f)
        .object()
        .Add<LookAtCamera>();
    return stall;
}

void AddClock(SceneObject& hud) {
    auto& clock = hud.Add<CountDownTimer>();
    clock.startTime = 30;
    clock.timerText = AddCounter(hud, "Clock", "⏰", "", {kTopRight, {-380, -56}, {200, 68}});
    // Finds the AudioManager when the time runs out, so it need not exist while the clock is being
    // built.
    clock.OnTimerFinished = [] { AudioManager::instance->PlaySound("chime"); };
    // Takes the timer's method as a pointer, so that one helper can wire all three buttons to the
    // same clock.
    const auto add = [&](const char* name, const char* icon, float x, void (CountDownTimer::*operation)()) {
        AddButton(hud, name, icon, name, {kTopRight, {x, -58}, {84, 88}}, kTeal).onClick.Add(clock, operation);
    };
    add("Pause", "✋", -228, &CountDownTimer::PauseTimer);
    add("Go", "🏃", -140, &CountDownTimer::ResumeTimer);
    add("Reset", "🔄", -52, &CountDownTimer::ResetTimer);
}

void AddMover(SceneObject& hud, SceneObject& target) {
    auto& mover = hud.Add<ObjectMover>();
    mover.targetObject = target;
    const struct {
        const char *lessName, *lessIcon, *moreName, *moreIcon;
        void (ObjectMover::*less)(), (ObjectMover::*more)();
        // A reference to the mover's own field. Storing the new label through it below fills in
        // mover.xText, yText or zText, even though the table is const. The mover must therefore
        // exist before the table.
        Ref<Label>& label;
    } axes[] = {{"Left", "👈", "Right", "👉", &ObjectMover::MoveXMinus, &ObjectMover::MoveXPlus, mover.xText},
                {"Down", "👇", "Up", "👆", &ObjectMover::MoveYMinus, &ObjectMover::MoveYPlus, mover.yText},
                {"Near", "🔍", "Far", "🔭", &ObjectMover::MoveZMinus, &ObjectMover::MoveZPlus, mover.zText}};
    // Plates 280 wide at steps of 294 leave gaps of 14; the three are at -742, -448 and -154 from
    // the right edge.
    float x = -742;
    for (const auto& axis : axes) {
        SceneObject& row = AddPlate(hud, "Axis", {kBottomRight, {x, 62}, {280, 100}}, kCream, 26).object();
        AddButton(row, axis.lessName, axis.lessIcon, axis.lessName, {kLeftEdge, {50, 0}, {88, 88}}, kOcean)
            .onClick.Add(mover, axis.less);
        AddButton(row, axis.moreName, axis.moreIcon, axis.moreName, {kRightEdge, {-50, 0}, {88, 88}}, kOcean)
            .onClick.Add(mover, axis.more);
        axis.label = AddLabel(row, "", {kMiddle, {}, {88, 50}});
        x += 294;
    }
}

/// The fair is all that has been built since `firstObject`.
void AddWayToArCorner(Scene& scene, SceneObject& hud, std::size_t firstObject) {
    std::vector<Ref<SceneObject>> fair;
    for (const auto& object : std::span(scene.Objects()).subspan(firstObject)) {
        // Only objects without a parent are listed, as switching one off hides its children with
        // it. The HUD is among them, so its buttons go too.
        if (!object->Parent()) fair.emplace_back(*object);
    }
    Button& button = AddButton(hud, "AR", "📱", "AR", {kTopLeft, {176, -66}, {100, 100}}, kPink);
    // The corner is created while the handler is being made, after the list is complete, so it
    // does not hide itself. The list is copied into the handler. On a press the fair, with its
    // camera, goes off before the corner and its camera come on.
    button.onClick.Add([fair, &corner = AddArCorner(scene)] {
        SetAllActive(fair, false);
        corner.SetActive(true);
    });
}

}  // namespace

void BuildHelpers(Scene& scene) {
    AddSoundPlayer(scene);
    // Counted after the sound player is added, which keeps it out of the fair's list and so active
    // in the AR corner.
    const std::size_t firstObject = scene.Objects().size();
    SceneObject& camera = AddSwayingCamera(scene);
    AddButterfly(scene);
    SceneObject& meadow = AddMeadow(scene, 12);
    meadow.Add<RotateSky>();
    meadow.Add<HomeIndicatorHider>();

    SceneObject& hud = AddCanvas(scene, "Hud");
    AddHomeButton(hud);
    AddZoom(hud, camera);
    AddClock(hud);
    Button& surprise = AddButton(hud, "Surprise", "🎁", "Surprise", {kBottomLeft, {76, 64}, {120, 104}}, kGrape);
    Button& melt = AddButton(hud, "Melt", "✨", "Melt", {kBottomLeft, {204, 64}, {120, 104}}, kTomato);

    AddWindmill(AddStall(scene, "Spin", {-5.6f, 0, 4.5f}));
    // The gate's sign goes in the middle of the ring road instead of in front, where the truck
    // would drive past it.
    AddTruckAndGate(AddStall(scene, "Gate", {-0.4f, 0, 4}, kUp * 0.3f));
    AddMeltingWall(AddStall(scene, "Melt", {5.4f, 0, 4.5f}), melt.onClick);
    AddSurpriseBox(AddStall(scene, "Surprise", {-4.2f, 0, -2}), surprise.onClick);
    AddBobbingToys(AddStall(scene, "Bob", {-2.1f, 0, -2.2f}));
    AddDrummingHands(AddStall(scene, "Drum", {1.9f, 0, -2.2f}));
    AddPictureBlocks(AddStall(scene, "Pictures", {4.2f, 0, -2}));

    const Mascot tobble = AddMascot(meadow, {0, 0, -2.5f}, {0, 180, 0});
    MakeLively(tobble);
    // The shadow is a child of the mascot, so it goes along when the mover shifts it.
    AddBlobShadow(tobble.root, 0.4f);
    AddMover(hud, tobble.root);
    // Must come last: a parentless object made after this would be missing from the list and stay
    // visible over the AR view.
    AddWayToArCorner(scene, hud, firstObject);
}

}  // namespace tk::scenes
