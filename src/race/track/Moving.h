#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/ui/Label.h"
#include "race/kart/KartController.h"
#include "race/track/Checkpoints.h"

namespace tk::race {

class GameManager;
class QuestionManager;

/// The race as the kart's sphere meets it: laps, fuel, and every tagged zone, ramp and barrier of the track.
class Moving : public Component {
public:
    int max_laps = 2;
    float max_speed = 50;       ///< the kart's normal acceleration
    float slow_speed = 40;      ///< inside a question zone
    float refillLimit = 0.24f;  ///< below it the fuel sign blinks
    float fuelLimit = 0.12f;    ///< the least that removeFuel leaves
    std::vector<std::string> tagsNumber{"number1", "number2", "number3"};

    Ref<KartController> kart;
    Ref<Animator> kartAnimator;  ///< the mascot's
    Ref<AudioSource> audioSourceGameplay;
    Ref<QuestionManager> questionManager;

    Ref<Label> txtLap, txtMaxLap;
    Ref<SceneObject> panelLap, panelCounter, lap1, lap2, FinalLapIndicator;
    Ref<SceneObject> questionZone, celebration, Egglet;
    Ref<Image> fuelBar, fuelSign;  ///< the bar's fill is the fuel level
    /// One entry for each lap.
    std::vector<Ref<SceneObject>> storyPerLap, moneyPerLaps, objectsPerLaps;
    std::vector<Ref<SceneObject>> zonePickNumber;

    /// What blinks after a respawn.
    std::vector<Ref<Renderer>> kartMeshes, skins;
    std::vector<Ref<SceneObject>> kartParticles;

    Ref<ParticleSystem> BoostFX, refillFx, LightingFx, Thinking, HitFx, StunnedCirclingStars;
    Ref<SceneObject> BubbleFx;
    std::vector<Ref<SceneObject>> BubbleExhausteFx, smoke;

    int lap = 1;
    bool isInQuestionZone = false;

    void questionZoneAnim();
    void respawnOutQuestionZone(bool res);
    Routine kartHurtAnimation();
    void setQuestionsLevel();

    void addFuel(float n);
    void removeFuel(float n);
    Routine MiniBoost();
    /// Gives each of `zonePickNumber` a random one of `tagsNumber`.
    void mixNumbers();
    Routine CreateAudioQuestion(std::vector<AudioClip> clips);

private:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

    void CrossStartLine();
    void NearFinishLine();
    void NextLap();
    bool isGameFinished() const;
    void GameEnd();
    void TurnOffLapindicator() { SetActive(FinalLapIndicator, false); }
    Routine indicationLap();

    void SetUnderwater(bool underwater);
    void StartBoost(Routine boost);
    Routine Boost();
    Routine BoostRamp(float n);
    void ShowBoost();
    Routine DrainFuel();
    void tobbleThunderStruck();
    Routine tobbleBumpWall(int side);

    Ref<TrackCheckpoints> trackCheckpoints;
    Ref<GameManager> gameManager;
    int level = 0;
    float speed = 0;    ///< what a boost returns to
    float gravity = 0;  ///< the kart's own, restored after ramps and walls
    RoutineHandle boostRoutine, fuelRoutine;
};

}  // namespace tk::race
