#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/motion/Spline.h"
#include "platform/render/Camera.h"
#include "platform/room/RoomListener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/video/VideoPlayer.h"
#include "race/kart/KartController.h"

namespace tk::race {

class DrivingAssist;
class RaceManager;

/// Directs the race scene on racers' and spectators' devices: intro, countdown, boost and cheer bars, and the end.
class GameManager : public RoomListener {
public:
    static inline Singleton<GameManager> instance;

    Ref<SceneObject> Host, Spectator;  ///< the racer's view and the spectator's
    Ref<KartController> LocalKart;
    Ref<SceneObject> Player;  ///< the mascot at the wheel
    Ref<ParticleSystem> smoke;
    Ref<RaceManager> raceManager;
    Ref<DrivingAssist> drivingAssist;
    Ref<SceneObject> helpColliders;
    std::vector<Ref<SceneObject>> levelQuestions;

    // Before the race.
    Ref<VideoPlayer> videoPlayer;
    Ref<SceneObject> tobbleLanding;  ///< its animator's first clip times the landing
    Ref<SceneObject> WaitLoopIntro;
    Ref<Camera> startCamera;
    Ref<SceneObject> cStart;
    std::array<Ref<RawImage>, 3> nbCounter;
    Ref<RawImage> go;
    Ref<AudioSource> audioSourceGameplay, audioSourceNumber, audioSourceBackgroundMusic;
    AudioClip startCounter, numbersStart, backgroundMusic;

    // During it.
    Ref<SceneObject> cGame, Joystick;
    Ref<Label> PlayerNameLocal;
    Ref<Image> CheerBar, BoostFiller, BoostSign;

    // After it.
    Ref<SplineContainer> splineEnd;
    Ref<SplineAnimator> splineColliderEnd;
    Ref<SceneObject> endCelebration, confettiCelebration;

    int level = 0;  ///< 0 easy, 1 medium
    bool isBoostFull = false;

    /// The moment at which everybody is ready.
    void SyncStart();
    void PlayStartVideo();
    void WaitLoopVideo();
    /// Runs the start sequence unless the race is already under way.
    void SyncandStart();
    void RunGameWithZeroSpec() { StartRoutine(startGame()); }
    /// The landing, 3-2-1 and GO. Several may run at once.
    Routine startGame();
    void startBrokenAnim();
    Routine EndGame();
    /// On this device only.
    void Restart();

    void setLevel(int chosen);
    int getLevel() const { return level; }
    void SetPlayerName(const std::string& name);
    Routine activeHelpColliders();

    void BoostFillerUpdate(float value);
    void BoostFillerDecend(float value);
    void UpdateCheerBar(float value);
    /// Enlarges the right answers as the cheering grows.
    void NumberSize(float fill);
    /// Call whenever the right answers have changed.
    void StoreDefaultSize();

private:
    void Awake() override { instance = this; }
    void Start() override;
    void OnEvent(const RoomEvent& event) override;

    void ReadLandingLength();
    void ShowView(bool racers);
    Routine StartWhenSpectatorsAreGone();
    void ReleaseKart();

    Ref<SceneObject> kart;
    Ref<SplineAnimator> splineStart, splineMover;
    float anim_tobbleLanding = 0;  ///< seconds
    std::string myAssignedName;
    float lastFillAmount = 0;
    std::vector<Vec3> originalScales;
    std::vector<Ref<SceneObject>> measuredAnswers;  ///< whose scales those are
    bool raceStarted = false;
};

}  // namespace tk::race
