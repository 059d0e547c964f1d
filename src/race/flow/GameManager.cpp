/*
 * Takes one device through the race scene, from the intro to the celebration. SyncStart plays the
 * video on a racer's device and leads to PlayStartVideo, which either counts down at once or waits
 * for spectators. That wait ends with the ThirtySecondsPassed event or when no spectators are
 * left, and both ways meet in SyncandStart, where raceStarted lets only the first through.
 * startGame counts down and releases the kart, and EndGame takes it away from the driver and sends
 * it along the end spline. The answers' default sizes, kept by StoreDefaultSize, are the base from
 * which cheering enlarges them.
 */
#include "race/flow/GameManager.h"

#include "race/learning/QuestionManager.h"
#include "race/lobby/NetworkManager.h"
#include "race/protocol/RaceEvents.h"
#include "race/track/DriverAids.h"
#include "race/track/Ranking.h"

namespace tk::race {
namespace {

/// The time that the opening camera ride has after the video.
constexpr float kRideSeconds = 15;
// Local x and y scale of a right answer when the cheer bar is full; z keeps its own size.
constexpr float kCheeredScale = 5;

bool IsRacersDevice() { return Prefs().GetInt("playertype") == 0; }
bool IsSpectatorsDevice() { return Prefs().GetInt("playertype") == 1; }
bool RoomHasSpectators() { return NetworkManager::Instance && NetworkManager::Instance->SpectatorCount > 0; }

template <class Part>
void Show(const Ref<Part>& part, bool shown) {
    if (part) part->object().SetActive(shown);
}

void SetAnimatorBool(const Ref<SceneObject>& object, const char* name) {
    if (auto* animator = object ? object->Get<Animator>() : nullptr) animator->SetBool(name, true);
}

}  // namespace

void GameManager::Start() {
    // Must come before startGame, whose first wait lasts as long as the landing.
    ReadLandingLength();
    // This run leaves raceStarted alone, so SyncandStart can still start the countdown later.
    StartRoutine(startGame());
}

void GameManager::ReadLandingLength() {
    const auto* landing = tobbleLanding ? tobbleLanding->Get<Animator>() : nullptr;
    // Without a clip the length keeps its former value, 0 at first, so startGame does not wait for
    // a landing.
    if (!landing || landing->Clips().empty()) return LogWarning("[GameManager] The mascot has no landing to play.");
    anim_tobbleLanding = landing->Clips().front().length;
}

void GameManager::OnEvent(const RoomEvent& event) {
    // Spectators' devices ignore the event.
    if (!event.As<ThirtySecondsPassed>() || !IsRacersDevice()) return;
    Log("[GameManager]  30s passed event received on PLAYER  starting game");
    SyncandStart();
}

void GameManager::SyncStart() {
    ReadLandingLength();
    // The mascot stays hidden until startGame shows it after the landing.
    SetActive(Player, false);
    if (IsRacersDevice()) {
        Show(videoPlayer, true);
        // A video of 20 s gives a wait of 20 + 15 = 35 s; without a video the camera ride alone
        // counts.
        const float videoSeconds = videoPlayer ? videoPlayer->clip.Length() : 0;
        CallAfter("PlayStartVideo", videoSeconds + kRideSeconds, &GameManager::PlayStartVideo);
    } else if (IsSpectatorsDevice()) {
        ShowView(false);
    }
    SetPlayerName(Prefs().GetString("PlayerNameLocal"));
    level = Prefs().GetInt("level");
    if (startCamera) splineStart = startCamera->object().Get<SplineAnimator>();
}

void GameManager::PlayStartVideo() {
    Show(videoPlayer, false);
    if (IsSpectatorsDevice()) ShowView(false);
    if (!IsRacersDevice()) return;
    ShowView(true);
    if (RoomHasSpectators() && !raceStarted) {
        // A landing of 3 s brings the waiting loop up after 5 s, unless the race has started by
        // then.
        CallAfter("WaitLoopVideo", anim_tobbleLanding + 2, &GameManager::WaitLoopVideo);
        StartRoutine(StartWhenSpectatorsAreGone());
    } else {
        raceStarted = true;  // a spectator who joins later must not count this racer down again
        RunGameWithZeroSpec();
    }
}

void GameManager::ShowView(bool racers) {
    SetActive(racers ? Spectator : Host, false);
    SetActive(racers ? Host : Spectator, true);
}

void GameManager::WaitLoopVideo() {
    // This call was put off, so the race may have begun since; the loop must not come back over
    // it.
    if (!raceStarted) SetActive(WaitLoopIntro, true);
}

/// Without them, the event that the racer waits for would never come.
Routine GameManager::StartWhenSpectatorsAreGone() {
    while (!raceStarted && RoomHasSpectators() && Room().InRoom()) co_await NextFrame();
    // The wait also ends when the race has started some other way; SyncandStart then returns
    // without a second countdown.
    SyncandStart();
}

void GameManager::SyncandStart() {
    // Reads the old flag and sets it in one go, so the event and the end of the spectator wait
    // cannot both start a countdown.
    if (std::exchange(raceStarted, true)) return;
    SetActive(WaitLoopIntro, false);
    StartRoutine(startGame());
}

Routine GameManager::startGame() {
    co_await Seconds(anim_tobbleLanding);
    SetActive(WaitLoopIntro, false);
    if (startCamera) startCamera->depth = -2;
    SetActive(tobbleLanding, false);
    SetActive(Player, true);
    SetActive(cStart, true);
    PlayOn(audioSourceGameplay, startCounter);
    // Without a kart the countdown still runs; only the exhaust, the release and the joystick are
    // left out.
    if (LocalKart) {
        kart = LocalKart->object();
        LocalKart->turnOnKart();
    }
    PlayOn(audioSourceNumber, numbersStart);
    for (std::size_t i = 0; i < nbCounter.size(); ++i) {
        Show(nbCounter[i], true);
        co_await Seconds(1);
        // Shows the questions once, at the end of the first second, while the first number is
        // still up.
        if (i == 0) setLevel(Prefs().GetInt("level"));
        Show(nbCounter[i], false);
    }
    PlayOn(audioSourceBackgroundMusic, backgroundMusic);
    Show(go, true);
    co_await Seconds(1);

    SetActive(cStart, false);
    SetActive(cGame, true);
    Show(go, false);
    // Four seconds have passed since kart was taken, so both references are checked again.
    if (kart && LocalKart) ReleaseKart();
    SetAnimatorBool(Player, "start");
    SetActive(Joystick, LocalKart && LocalKart->joystickControl);
    Log("game started");
}

// The caller has checked kart and LocalKart. canMove is what lets KartController's Update and
// FixedUpdate go beyond their first lines.
void GameManager::ReleaseKart() {
    LocalKart->SetEnabled(true);
    LocalKart->canMove = true;
    LocalKart->setWindParticle(true);
    CallAfter("startBrokenAnim", 3, &GameManager::startBrokenAnim);
    splineMover = kart->Get<SplineAnimator>();
    Log("game start : {}", splineMover ? splineMover->object().name : "");
}

void GameManager::startBrokenAnim() {
    SetAnimatorBool(kart, "isBroken");
    Play(smoke);
}

Routine GameManager::EndGame() {
    SetActive(cGame, false);
    SetActive(cStart, true);
    SetActive(helpColliders, false);
    if (raceManager) {
        raceManager->endRace();
        raceManager->SetEnabled(false);
    }
    if (drivingAssist) drivingAssist->SetEnabled(false);
    if (kart && LocalKart) {
        // While enabled, the controller would put the kart back on its sphere every frame and work
        // against the spline.
        LocalKart->SetEnabled(false);
        splineMover = kart->Get<SplineAnimator>();
        if (splineMover) {
            // The end spline goes in first, so that the restart and the ride apply to it.
            splineMover->container = splineEnd;
            splineMover->Restart(false);
            splineMover->Play();
        } else {
            Log("spline null");
        }
        Log("game end");
    } else {
        Log("no kart");
    }
    SetActive(endCelebration, true);
    SetActive(confettiCelebration, true);
    SetAnimatorBool(Player, "end");
    // Only the celebration goes away after two seconds; the confetti stays.
    co_await Seconds(2);
    SetActive(endCelebration, false);
}

void GameManager::Restart() { Device::Current().LoadScene(scene().Name()); }

// Levels 0 and 1 both show the first set of questions. Any other value, or an empty list, changes
// nothing.
void GameManager::setLevel(int chosen) {
    if ((chosen == 0 || chosen == 1) && !levelQuestions.empty()) SetActive(levelQuestions.front(), true);
}

void GameManager::SetPlayerName(const std::string& name) {
    myAssignedName = name;
    if (PlayerNameLocal) PlayerNameLocal->text = myAssignedName;
    Log("Player Name Set: {}", name);
}

Routine GameManager::activeHelpColliders() {
    SetActive(helpColliders, true);
    // Grows the height from 0 to 1 in steps of 0.05, which takes 20 * 0.07 = 1.4 s. The object is
    // checked again at each step because it may go away during the wait.
    for (int step = 0; step <= 20 && helpColliders; ++step) {
        helpColliders->transform.SetLocalScale({1, static_cast<float>(step) * 0.05f, 1});
        co_await Seconds(0.07f);
    }
}

void GameManager::BoostFillerUpdate(float value) {
    if (!BoostFiller) return;
    BoostFiller->SetFillAmount(BoostFiller->FillAmount() + value);
    // Read back from the image, so the test sees the amount that it really holds.
    if (BoostFiller->FillAmount() < 1) return;
    isBoostFull = true;
    Show(BoostSign, true);
}

// KartController calls this every frame during a crystal boost. Clearing crystalBoostActive at 0
// is what ends those calls.
void GameManager::BoostFillerDecend(float value) {
    if (!BoostFiller) return;
    BoostFiller->SetFillAmount(BoostFiller->FillAmount() - value);
    if (BoostFiller->FillAmount() > 0) return;
    isBoostFull = false;
    if (LocalKart) LocalKart->crystalBoostActive = false;
    Show(BoostSign, false);
}

void GameManager::UpdateCheerBar(float value) {
    if (CheerBar) CheerBar->SetFillAmount(value);
    NumberSize(Clamp01(value));
    lastFillAmount = value;
}

void GameManager::NumberSize(float fill) {
    if (!QuestionManager::instance) return;
    const auto& answers = QuestionManager::instance->goodAnswersObjects;
    // Sizes and answers are paired by index. Answers beyond the stored sizes are left alone until
    // StoreDefaultSize has measured them.
    for (std::size_t i = 0; i < std::min(answers.size(), originalScales.size()); ++i) {
        if (!answers[i]) continue;
        const Vec3 original = originalScales[i];
        // Starts from the stored size and not from the current one, so repeated calls do not add
        // up. A size of (1, 1, 1) at fill 0.5 becomes (3, 3, 1).
        answers[i]->transform.SetLocalScale(Lerp(original, {kCheeredScale, kCheeredScale, original.z}, Clamp01(fill)));
        const Choice* choice = answers[i]->Get<Choice>();
        if (!choice || !choice->particles) continue;
        choice->particles->SetActive(true);
        Play(choice->particles->Get<ParticleSystem>());
    }
}

// What cheering has enlarged shrinks back first, or its size of the moment would become its default.
void GameManager::StoreDefaultSize() {
    if (!QuestionManager::instance) return;
    // Goes through the answers measured last time, as QuestionManager may hold others by now. Both
    // lists are filled together below, so one index fits both.
    for (std::size_t i = 0; i < measuredAnswers.size(); ++i) {
        if (!measuredAnswers[i]) continue;
        measuredAnswers[i]->transform.SetLocalScale(originalScales[i]);
        if (const Choice* choice = measuredAnswers[i]->Get<Choice>()) SetActive(choice->particles, false);
    }
    measuredAnswers = QuestionManager::instance->goodAnswersObjects;
    originalScales.clear();
    // An empty entry still gets a scale, which keeps the two lists the same length.
    for (const auto& answer : measuredAnswers) originalScales.push_back(answer ? answer->transform.LocalScale() : kOne);
}

}  // namespace tk::race
