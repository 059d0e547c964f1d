/*
 * Builds what the racer sees from the ready panel up to GO, and leaves the timing to the game
 * manager and to event relays. Control passes by showing and hiding objects: hiding the ready
 * panel brings up the restart button, the end of the film starts three camera shots, and showing
 * racerView ends those shots and resets the kart for its start. The riding cameras share one
 * helper, which keeps each path on an object apart from its camera.
 */
#include "race/flow/GameplayReadyButtonSync.h"
#include "race/helpers/Delays.h"
#include "race/helpers/EventRelays.h"
#include "race/protocol/RaceProperties.h"
#include "race/track/TrackCameras.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Flourishes.h"
#include "scenes/look/Outdoors.h"
#include "scenes/race/Circuit.h"
#include "scenes/race/RaceSet.h"

namespace tk::scenes {
namespace {

using namespace palette;
using circuit::At;

/// Three of them end just before the racer's view opens.
constexpr float kShotSeconds = 4.9f;

/// Says how many are ready, or why nobody can be.
class ReadyTally : public Component {
public:
    Ref<race::GameplayReadyButtonSync> check;
    Ref<Label> label;
    Ref<Button> ready, notReady;

private:
    // Reads the state anew on each update instead of listening for changes, so players who come
    // and go are counted without further wiring.
    void Update() override {
        // The buttons follow the player's shared flag, not the click, so a press changes them only
        // once the flag has changed.
        const bool isReady = race::HasFlag(Room().LocalPlayer(), race::PROP_PLAYER_READY);
        // At most one of the two buttons can be pressed at a time, and neither outside a room.
        ready->interactable = Room().InRoom() && !isReady;
        notReady->interactable = Room().InRoom() && isReady;
        // With 5 players considered and 3 ready, a ready player reads that 2 more are awaited, and
        // the others read 3 of 5.
        const int waitedFor = check->totalConsideredPlayers - check->readyPlayers;
        // The room is tested first, so its message wins whatever the ready flag says.
        label->text = !Room().InRoom() ? "You are not in a room. Go Home and choose Race."
                      : isReady
                          ? fmt::format("⏳ Waiting for {} more", waitedFor)
                          : fmt::format("👍 {} of {} are ready", check->readyPlayers, check->totalConsideredPlayers);
    }
};

/// A camera that rides along `path`, which lies in its parent's space.
SplineAnimator& AddRidingCamera(SceneObject& parent, std::string name, Spline path, float seconds, float depth) {
    // The path has an object of its own beside the camera, or it would be carried along by the
    // camera that rides it.
    auto& container = parent.CreateChild(name + "Path").Add<SplineContainer>();
    container.spline = std::move(path);
    // Starts at the first point of the path, so the view is right even before the ride plays.
    SceneObject& object = parent.CreateChild(std::move(name), container.spline.PointAt(0));
    auto& camera = object.Add<Camera>();
    // The depths in use are -5 for the overview, -1 for the follow camera, 0 for the start camera
    // and 1 for the opening shots.
    camera.depth = depth;
    camera.nearClip = 1;
    camera.farClip = 1200;
    camera.fieldOfView = 50;
    FrameLikeTheDisplay(camera);
    auto& ride = object.Add<SplineAnimator>();
    ride.container = container;
    ride.duration = seconds;
    return ride;
}

Spline AboveTheRoad(circuit::Stretch stretch, float fromHeight, float toHeight) {
    std::vector<Vec3> knots;
    // Equal steps along the road, so the path bends with it while the height changes evenly. Over
    // the tunnel's 100 units from height 9 to 7, the third knot lies 40 units on at height 8.2.
    for (const float share : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
        knots.push_back(At(Lerp(stretch.from, stretch.to, share), 0, Lerp(fromHeight, toHeight, share)).position);
    }
    return Spline(std::move(knots));
}

/// Three shots that fill the time between the video and the landing: the whole land, the sea, and home to the grid.
race::CinematicManager& AddOpeningRide(const RaceSet& set) {
    SceneObject& rig = set.world.CreateChild("OpeningRide");
    SplineAnimator& land = AddRidingCamera(
        rig, "LandCamera", Spline({{-250, 150, -230}, {-60, 135, -280}, {130, 115, -260}}), kShotSeconds, 1);
    land.lookAt = rig.transform;
    SplineAnimator& sea =
        AddRidingCamera(rig, "SeaCamera", AboveTheRoad({circuit::kTunnel.from - 25, circuit::kTunnel.from + 75}, 9, 7),
                        kShotSeconds, 1);
    SplineAnimator& home = AddRidingCamera(
        rig, "HomeCamera", AboveTheRoad({circuit::kRunUp.from - 100, circuit::kRunUp.from}, 16, 6), kShotSeconds, 1);

    auto& ride = set.flow.object().Add<race::CinematicManager>();
    ride.cameras = {land.object(), sea.object(), home.object()};
    // Manager and shots stay off until the film's timer in AddIntro enables the manager.
    ride.SetEnabled(false);
    SetAllActive(ride.cameras, false);
    // Switches off the whole rig at once, so no shot can linger over the racer's own view.
    WhenShown(set.racerView, [&rig] { rig.SetActive(false); });
    return ride;
}

SceneObject& AddWaitingLoop(SceneObject& parent) {
    SceneObject& canvas = AddCanvas(parent, "WaitLoop");
    // AddMessage returns a part inside the card, so step up to the parent to make the whole card
    // pulse.
    SceneObject& card = *AddMessage(canvas, "Waiting", "⏳", "Your helpers are getting ready. The race starts soon!",
                                    {kTop, {60, -84}, {720, 112}})
                             .object()
                             .Parent();
    card.Add<Pulse>().amount = 0.025f;
    canvas.SetActive(false);
    return canvas;
}

RawImage& AddStartLight(SceneObject& canvas, std::string_view lamp, std::string text, float size) {
    // The name is built from the text here, before the next line moves the text away.
    RawImage& light = AddRawImage(canvas, "Light" + text, {kMiddle, {0, 150}, {size, size}}, Emoji(lamp).texture);
    AddHeadline(light.object(), std::move(text), Stretched(-30), 150);
    light.object().Add<PopIn>().startScale = 0.3f;
    light.object().SetActive(false);
    return light;
}

AudioSource& AddSpeaker(SceneObject& parent, std::string name, float volume) {
    auto& source = parent.CreateChild(std::move(name)).Add<AudioSource>();
    source.volume = volume;
    return source;
}

}  // namespace

void AddReadyCheck(const RaceSet& set) {
    SplineAnimator& overview = AddRidingCamera(
        set.world, "OverviewCamera", Spline({{-150, 26, -70}, {-140, 32, -30}, {-172, 24, -50}}, true), 40, -5);
    // Runs by itself from the start and goes round a closed path every 40 seconds, so there is a
    // view however long the players wait.
    overview.loop = overview.playOnAwake = true;
    overview.lookAt = set.world.CreateChild("OverviewTarget", At(-10, 0, 8).position).transform;

    // Hangs in the scene itself, because racerView is still hidden while the players get ready.
    SceneObject& canvas = AddCanvas(set.flow.scene(), "SceneCanvas", 20);
    SceneObject& panel = AddPanel(canvas, "ReadyPanel", {kMiddle, {0, -20}, {620, 400}}, "Ready to race?", kLeaf);
    auto& check = set.flow.object().Add<race::GameplayReadyButtonSync>();
    check.ReadyPanel = panel;
    // Sits on the panel, so the tally is only kept while the panel is shown.
    auto& tally = panel.Add<ReadyTally>();
    tally.check = check;
    tally.label = AddLabel(panel, "", {kBottom, {0, 62}, {560, 80}}, 32);
    tally.ready = AddButton(panel, "Ready", "👍", "Ready", {kMiddle, {-105, 30}, {270, 210}});
    tally.notReady = AddButton(panel, "NotReady", "✋", "Not yet", {kMiddle, {150, 30}, {180, 210}}, kOrange);
    tally.ready->onClick.Add(check, &race::GameplayReadyButtonSync::OnReadyButtonPressed);
    tally.notReady->onClick.Add(check, &race::GameplayReadyButtonSync::OnUnreadyButtonPressed);

    AddHomeButton(canvas);
    Button& restart = AddButton(canvas, "Restart", "🔄", "Restart", {kTopLeft, {176, -66}, {100, 100}}, kGrape);
    restart.onClick.Add(set.flow, &race::GameManager::Restart);
    restart.object().SetActive(false);
    // The relay sits on the panel but acts on the button, so Restart appears just when the panel
    // goes.
    panel.Add<race::OnDisableEvent>().OnDisable_Evnet.Add(restart, [&restart] { restart.object().SetActive(true); });
}

void AddIntro(const RaceSet& set) {
    SceneObject& intro = AddCanvas(set.flow.scene(), "Intro", 10);
    auto& video = intro.Add<VideoPlayer>();
    video.clip = VideoClip::Load("videos/intro");
    set.flow.videoPlayer = video;

    Image& curtain = AddPlate(intro, "Cinema", Stretched(), kInk, 0);
    AddRawImage(curtain.object(), "Film", {kMiddle, {}, Canvas::kReferenceSize}, video.picture);
    SceneObject& caption =
        *AddMessage(intro, "RideCaption", "🏁", "Here is your track. Two laps!", {kBottom, {0, 70}, {560, 92}})
             .object()
             .Parent();
    caption.SetActive(false);

    auto& afterTheFilm = intro.Add<race::OnActiveEvent>();
    // Taken from the clip, so a film of another length needs no change here.
    afterTheFilm.delay = video.clip.Length();
    // The capture calls AddOpeningRide now, while the scene is built, and not when the film ends.
    // The action itself only switches things that already exist.
    afterTheFilm.OnActive_Evnet.Add([&curtain, &caption, &ride = AddOpeningRide(set)] {
        // The curtain covers the whole view, so it must go before the camera shots can be seen.
        // The caption is outside it and stays.
        curtain.object().SetActive(false);
        caption.SetActive(true);
        ride.SetEnabled(true);
    });
    intro.SetActive(false);
}

void AddCountdown(const RaceSet& set) {
    race::GameManager& flow = set.flow;
    // The path lies in the space of the kart's root, which never turns. The camera sinks from
    // height 5 to 1.6 in 2.5 seconds with its eye on the kart.
    SplineAnimator& swing =
        AddRidingCamera(set.kart.root, "StartCamera", Spline({{-6, 5, 10}, {0, 2.8f, 9}, {5, 1.6f, 6}}), 2.5f, 0);
    swing.playOnAwake = swing.easeInAndOut = true;
    swing.lookAt = set.kart.root.CreateChild("StartTarget", {0, 1.5f, 0}).transform;
    swing.object().tag = "MainCamera";
    flow.startCamera = swing.object().Get<Camera>();
    flow.WaitLoopIntro = AddWaitingLoop(set.racerView);

    SceneObject& canvas = AddCanvas(set.racerView, "StartCanvas", 5);
    canvas.SetActive(false);
    flow.cStart = canvas;
    // In the order of the count: the first entry is 3 and the last is 1.
    flow.nbCounter = {AddStartLight(canvas, "🔴", "3", 240), AddStartLight(canvas, "🟠", "2", 240),
                      AddStartLight(canvas, "🟡", "1", 240)};
    flow.go = AddStartLight(canvas, "🟢", "GO", 320);

    // Three speakers, so that effects, spoken numbers and music each keep their own volume, with
    // the music well below the voice.
    flow.audioSourceGameplay = AddSpeaker(set.racerView, "GameplaySound", 0.7f);
    flow.audioSourceNumber = AddSpeaker(set.racerView, "NumberSound", 1);
    flow.audioSourceBackgroundMusic = AddSpeaker(set.racerView, "Music", 0.25f);
    flow.audioSourceBackgroundMusic->loop = true;
    flow.startCounter = AudioClip::Load("sounds/beep");
    flow.numbersStart = AudioClip::Load("speech/countdown");
    flow.backgroundMusic = AudioClip::Load("sounds/race-tune");
    // The kart's own sounds share the gameplay speaker, and with it its volume.
    set.kart.moving.audioSourceGameplay = flow.audioSourceGameplay;

    // The start sequence has run once already, unseen, when the scene opened. Take back what its GO allowed.
    WhenShown(set.racerView, [set] {
        // The set is captured by copy, since the argument may be gone by then. The copy still
        // refers to the same scene objects.
        set.kart.controller.setCanDrive(false);
        set.kart.controller.setWindParticle(false);
        set.kart.rattle.SetBool("isBroken", false);
        // Two mascots share the one seat, so showing the landing one means hiding the driver.
        set.kart.driver.root.SetActive(false);
        set.kart.landing.SetActive(true);
        set.hud.SetActive(false);
        // Back to the depth it was built with, above the follow camera's -1.
        set.flow.startCamera->depth = 0;
    });
}

}  // namespace tk::scenes
