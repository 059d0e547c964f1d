#pragma once

#include "race/flow/GameManager.h"
#include "scenes/race/RacerKart.h"

namespace tk::scenes {

/// The frame of the race scene, which its builders fill.
struct RaceSet {
    race::GameManager& flow;
    /// The racer's land. Shown from the start, and hidden once the spectator's view opens.
    SceneObject& world;
    /// Hidden until the intro is over, and on a spectator's device for good. Holds the kart and the racer's canvases.
    SceneObject& racerView;
    /// Shown on a spectator's device once everybody is ready.
    SceneObject& spectatorView;
    /// The racer's canvas from GO to the finish line.
    SceneObject& hud;
    RacerKart kart;
};

/// Runs `action` each time the object is shown.
void WhenShown(SceneObject& object, std::function<void()> action);

// The builders, in the order in which a racer meets their work.
void AddReadyCheck(const RaceSet& set);
void AddIntro(const RaceSet& set);
void AddCountdown(const RaceSet& set);
void AddRaceHud(const RaceSet& set);
void AddRaceControls(const RaceSet& set);
void AddRivals(const RaceSet& set, race::TrackCheckpoints& checkpoints);
void AddFinish(const RaceSet& set);

}  // namespace tk::scenes
