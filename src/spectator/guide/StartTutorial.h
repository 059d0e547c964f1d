#pragma once

#include <string>
#include <vector>

#include "platform/room/RoomListener.h"
#include "race/protocol/RaceProperties.h"

namespace tk::spectator {

struct TimedObjects {
    float delay = 0;  ///< seconds after the group before
    std::vector<Ref<SceneObject>> objects;
};

struct Step {
    std::string stepName;
    Ref<SceneObject> Target;  ///< of the ground arrow
    bool Compelet = false;
    /// All that goes on comes first.
    std::vector<TimedObjects> thingsToTurnOn, thingsToTurnOff;
};

/// Walks a spectator through the guide, then waits until every spectator of the room has finished it.
class StartTutorial : public RoomListener {
public:
    static inline Singleton<StartTutorial> Instance;
    static constexpr auto& PROP_GUIDE_READY = race::PROP_GUIDE_READY;
    static constexpr auto& PROP_SPEC_READY = race::PROP_SPEC_READY;

    std::vector<Step> steps;
    int currentStepIndex = 0;
    Ref<SceneObject> waitingLoopRoot;   ///< shown while others are still in the guide
    Ref<SceneObject> ThreeTwoOneStart;  ///< shown when none is
    SceneEvent OnGuide_EvnetComplete;

    /// Starts a step, and drops what the one before had yet to switch. The index is kept within the list.
    void NextStep(int index);
    /// An index outside the list is skipped.
    void CurrentStepComplete(int index);
    void GuideComplete();

    /// Whether this spectator has finished the guide and waits for others who have not.
    static bool IsWaitingForOthers();
    static bool IsPlayerGuideReady(const RoomPlayer* player);
    /// Unlike the lobby, the guide also takes the number written as text.
    static bool IsSpectator(const RoomPlayer* player);

private:
    void Awake() override { Instance = this; }
    void Start() override;
    void OnEvent(const RoomEvent& event) override;
    void StartGameSequence();
    struct Readiness {
        int spectators = 0, ready = 0;
        bool All() const { return spectators > 0 && ready == spectators; }
    };
    static Readiness CountGuideReady();
    Routine RunStep(Step step);

    RoutineHandle stepRoutine;
};

/// Shows its object only until the preference `prefKey` says that it has been seen.
class PlayerPrefCheck : public Component {
public:
    std::string prefKey;
    /// Fired in place of showing the object.
    SceneEvent OnActive_Evnet;

    void Setpref() const { Prefs().SetInt(prefKey, 1); }

private:
    void OnEnable() override;
};

}  // namespace tk::spectator
