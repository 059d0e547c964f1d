/*
 * Builds the whole race scene in one pass, with every stage wired before any of it is played.
 * AddFrame makes the roots and the kart and hands them to the game manager; the RaceSet it returns
 * is what the later builders hang their work on. The land, zones, grid and lap groups follow, then
 * one builder for each stage of the race. LetKartBlink has to come last, because it gathers only
 * the meshes that exist when it runs.
 */
#include "scenes/race/RaceScene.h"

#include "platform/render/Stage.h"
#include "race/helpers/Decorations.h"
#include "race/helpers/EventRelays.h"
#include "race/kart/KartPresence.h"
#include "race/track/DriverAids.h"
#include "scenes/activities/Activities.h"
#include "scenes/look/Controls.h"
#include "scenes/look/SoundPlayer.h"
#include "scenes/race/KartModels.h"
#include "scenes/race/RaceSet.h"
#include "scenes/race/TrackScenery.h"
#include "scenes/race/TrackZones.h"
#include "scenes/spectator/RacerAlerts.h"
#include "scenes/spectator/SpectatorSide.h"

namespace tk::scenes {
namespace {

constexpr int kGridPlaces = 20;

SceneObject& AddHidden(SceneObject& object) {
    object.SetActive(false);
    return object;
}

RaceSet AddFrame(Scene& scene) {
    auto& flow = scene.Create("GameManager").Add<race::GameManager>();
    SceneObject& world = scene.Create("World");
    SceneObject &racerView = AddHidden(scene.Create("Host")), &spectatorView = AddHidden(scene.Create("Spectator"));
    // Braces evaluate from left to right, so the canvas is made before the kart. Both hang under
    // the hidden racerView.
    const RaceSet set{
        flow, world, racerView, spectatorView, AddHidden(AddCanvas(racerView, "GameCanvas")), AddRacerKart(racerView)};
    flow.Host = racerView;
    flow.Spectator = spectatorView;
    flow.cGame = set.hud;
    flow.LocalKart = set.kart.controller;
    flow.Player = set.kart.driver.root;
    flow.tobbleLanding = set.kart.landing;
    flow.smoke = set.kart.brokenSmoke;
    flow.drivingAssist = set.kart.moving.object().Get<race::DrivingAssist>();
    // Capturing the reference binds the object itself, so the action stays valid after this
    // function returns.
    WhenShown(spectatorView, [&world] { world.SetActive(false); });
    return set;
}

void AddLand(SceneObject& world) {
    AddTrackScenery(world);
    AddHorizon(world);
    world.Add<race::RotateSky>();
    Environment& environment = SceneEnvironment();
    environment.fogColor = Lerp(palette::kSky, palette::kTeal, 0.4f);
    environment.fogStart = 12;
    environment.fogEnd = 170;
}

void AddGrid(const RaceSet& set) {
    constexpr float kColumns[] = {-2.4f, 2.4f, -7.2f, 7.2f};
    auto& spawner = set.world.CreateChild("Grid").Add<race::KartSpawner>();
    spawner.LocalKart = set.kart.root;
    for (int place = 0; place < kGridPlaces; ++place) {
        const int row = place / 4;
        // Rows of four, each 6 units behind the last: place 5 is row 1, column 1, so 6 units back
        // at 2.4 to the side.
        const Pose pose =
            circuit::At(circuit::kRunUp.from - 6 * static_cast<float>(row), kColumns[place % 4], kKartRadius);
        spawner.spawnPoints.emplace_back(spawner.object().CreateChild("Place", pose.position).transform);
    }
}

/// Each list gets one empty group for each lap. The first is shown; the others wait for their lap.
void AddLapGroups(const RaceSet& set) {
    race::Moving& moving = set.kart.moving;
    const std::pair<const char*, std::vector<Ref<SceneObject>>*> lists[] = {
        {"Story", &moving.storyPerLap}, {"Money", &moving.moneyPerLaps}, {"Objects", &moving.objectsPerLaps}};
    for (const auto& [name, perLap] : lists) {
        // Laps count from 1 but the lists from 0, so lap 2 is entry 1. max_laps must be final
        // before this runs.
        for (int lap = 1; lap <= moving.max_laps; ++lap) {
            perLap->emplace_back(set.world.CreateChild(fmt::format("{}Lap{}", name, lap)))->SetActive(lap == 1);
        }
    }
}

}  // namespace

void WhenShown(SceneObject& object, std::function<void()> action) {
    // Every call adds a GameEvent of its own, so racerView can carry both the opening ride's
    // action and the countdown's.
    object.Add<race::GameEvent>().OnEnableEvent.Add(std::move(action));
}

void BuildRace(Scene& scene) {
    AddSoundPlayer(scene);
    const RaceSet set = AddFrame(scene);
    AddLand(set.world);
    const TrackZones zones = AddTrackZones(set.world);
    set.flow.helpColliders = zones.fences;
    AddGrid(set);
    AddLapGroups(set);

    AddReadyCheck(set);
    AddIntro(set);
    AddCountdown(set);
    AddRaceHud(set);
    AddRaceControls(set);
    AddRivals(set, zones.checkpoints);
    AddActivities(set, AddRacerAlerts(set));
    AddFinish(set);
    AddSpectatorSide(set);

    LetKartBlink(set.kart);
}

}  // namespace tk::scenes
