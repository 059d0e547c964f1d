/*
 * Runs the kart's course through a race from what it touches. Tags on triggers and colliders
 * change acceleration and gravity, refill fuel, switch question zones and announce the finish, and
 * the start line chooses between a new lap and the end. Those choices rest on the checkpoint
 * flags, which NextLap clears. Timed effects write the same acceleration as the handlers, so the
 * running boost and the fuel drain are held in handles and stopped before a new one starts.
 */
#include "race/track/Moving.h"

#include "platform/physics/Collider.h"
#include "platform/render/Stage.h"
#include "race/flow/GameManager.h"
#include "race/learning/QuestionManager.h"
#include "race/learning/QuestionPickAllNumber.h"
#include "race/learning/QuestionsManagerLevel1.h"
#include "race/pickups/KartManager.h"

namespace tk::race {
namespace {

/// Laps count from 1.
void ShowForLap(const std::vector<Ref<SceneObject>>& perLap, int lap, bool shown) {
    // Lap 2 uses entry 1. A lap without an entry is only warned about, so a track may hold fewer
    // objects than laps.
    if (lap < 1 || lap > std::ssize(perLap)) return LogWarning("[Moving] The track has no objects for lap {}.", lap);
    SetActive(perLap[lap - 1], shown);
}

bool IsOnWallLayer(const Collider& collider) { return collider.object().GetLayer() == LayerNamed("wall"); }

void FaceForward(Animator& mascot) {
    mascot.SetBool("left", false);
    mascot.SetBool("right", false);
}

}  // namespace

void Moving::Start() {
    if (!kart) {
        LogError("[Moving] The kart is missing.");
        return SetEnabled(false);
    }
    // Remembered as the base value: ramps scale it, and leaving a wall or ramp restores it.
    gravity = kart->gravity;
    trackCheckpoints = FindTrackCheckpoints(*this);
    gameManager = GameManager::instance.Get();
    if (gameManager) level = gameManager->level;
    for (const auto& label : {txtLap, txtMaxLap}) {
        if (label) label->object().SetActive(false);
    }
    SetActive(panelLap, false);
    if (txtLap) txtLap->text = std::to_string(lap);
    speed = max_speed;
    fuelRoutine = StartRoutine(DrainFuel());
}

void Moving::OnTriggerEnter(Collider& other) {
    if (other.HasTag("start")) {
        CrossStartLine();
    } else if (other.HasTag("slow")) {
        Play(LightingFx);
        tobbleThunderStruck();
        Play(StunnedCirclingStars);
        Log("slow");
    } else if (other.HasTag("fast")) {
        Log("fast");
        StartBoost(Boost());
    } else if (other.HasTag("startPickAll")) {
        if (auto* quiz = object().Get<QuestionsManagerLevel1>()) quiz->SetEnabled(false);
        if (auto* pickAll = object().Get<QuestionPickAllNumber>()) pickAll->SetEnabled(true);
    } else if (other.HasTag("colorChange")) {
        if (auto* kartManager = scene().Find<KartManager>()) kartManager->changeColor(other.object());
    } else if (other.HasTag("endQuestionZone")) {
        // The same tag marks both ends of a zone, so each crossing flips the state.
        respawnOutQuestionZone(!isInQuestionZone);
        Log("question zone end");
    } else if (other.HasTag("celebration")) {
        NearFinishLine();
    } else if (other.HasTag("tunnelroad")) {
        SetUnderwater(true);
    }
}

void Moving::OnTriggerStay(Collider& other) {
    if (!other.HasTag("fuel")) return;
    // Exactly 1 matters here, as addFuel restores the acceleration only for that amount.
    addFuel(1);
    speed = max_speed;
    Play(refillFx);
}

void Moving::OnTriggerExit(Collider& other) {
    if (other.HasTag("fuel")) {
        fuelRoutine.Stop();
        if (fuelSign) fuelSign->object().SetActive(true);  // the drain may have been stopped in mid-blink
        // A new routine begins with its 15-second wait, so fuel starts to fall only that long
        // after the kart leaves the pump.
        fuelRoutine = StartRoutine(DrainFuel());
    } else if (other.HasTag("slow")) {
        kart->acceleration = speed = max_speed;
        kart->gravity = gravity;
    } else if (other.HasTag("TunnelExitTrigger")) {
        kart->acceleration = max_speed;
        SetUnderwater(false);
    }
}

void Moving::OnCollisionEnter(const Collision& collision) {
    const Collider& other = collision.other;
    if (IsOnWallLayer(other)) {
        kart->gravity = 100;
    } else if (other.HasTag("ramp")) {
        kart->gravity = gravity * 2.75f;
        StartBoost(BoostRamp(1.8f));
        // Ramps return early to skip the hit effects below, which are meant for walls and
        // barriers.
        return Log("collision with ramp");
    } else if (other.HasTag("rampBig")) {
        kart->gravity = gravity * 2.25f;
        return StartBoost(BoostRamp(2.25f));
    } else if (other.HasTag("leftCollider") || other.HasTag("rightCollider")) {
        StartRoutine(tobbleBumpWall(other.HasTag("leftCollider") ? 0 : 1));
    } else {
        return;
    }
    Play(HitFx);
    Play(StunnedCirclingStars);
}

void Moving::OnCollisionExit(const Collision& collision) {
    const Collider& other = collision.other;
    if (IsOnWallLayer(other) || other.HasTag("ramp") || other.HasTag("rampBig")) kart->gravity = gravity;
}

void Moving::CrossStartLine() {
    SetActive(panelCounter, true);
    if (gameManager) gameManager->StoreDefaultSize();
    // Tested before the full lap, because on the last lap both can be true and NextLap would then
    // count past max_laps.
    if (isGameFinished()) {
        GameEnd();
    } else if (trackCheckpoints && trackCheckpoints->isFullLap()) {
        NextLap();
    }
}

void Moving::NearFinishLine() {
    if (!trackCheckpoints) return;
    Log("celebration : {} - {}", lap, BoolText(trackCheckpoints->isFullLap()));
    // With three laps this fires near the end of lap 2, to announce the last one.
    if (max_laps == lap + 1 && trackCheckpoints->eventLastLap()) StartRoutine(indicationLap());
    if (isGameFinished()) SetActive(celebration, true);
}

void Moving::NextLap() {
    ++lap;
    SetActive(lap1, false);
    SetActive(lap2, true);
    SetActive(FinalLapIndicator, true);
    CallAfter("TurnOffLapindicator", 2, &Moving::TurnOffLapindicator);
    // Without this the flags of the old lap would make the next crossing count as another full
    // lap.
    trackCheckpoints->resetFullLap();
    Log("lap :{}", lap);
    // The counter has already moved on: going from lap 1 to 2 hides the objects of lap 1 and,
    // below, shows those of lap 2.
    ShowForLap(storyPerLap, lap - 1, false);
    for (const auto* perLap : {&moneyPerLaps, &objectsPerLaps}) {
        ShowForLap(*perLap, lap - 1, false);
        ShowForLap(*perLap, lap, true);
    }
}

// Uses eventLastLap and not isFullLap, so the race can end even if the last checkpoint was not
// registered.
bool Moving::isGameFinished() const { return lap == max_laps && trackCheckpoints && trackCheckpoints->eventLastLap(); }

void Moving::GameEnd() {
    ShowForLap(storyPerLap, 1, false);
    ShowForLap(moneyPerLaps, lap, false);
    ShowForLap(objectsPerLaps, lap, false);
    if (gameManager) StartRoutine(gameManager->EndGame());
}

Routine Moving::indicationLap() {
    SetActive(Egglet, true);
    Log("play indication lap");
    co_await Seconds(10);
    SetActive(Egglet, false);
}

void Moving::questionZoneAnim() {
    SetActive(questionZone, isInQuestionZone);
    isInQuestionZone ? Play(Thinking) : Stop(Thinking);
    // Leaving a zone sets max_speed, whatever the acceleration was on entry.
    if (kart) kart->acceleration = isInQuestionZone ? slow_speed : max_speed;
}

void Moving::respawnOutQuestionZone(bool res) {
    isInQuestionZone = res;
    questionZoneAnim();
}

void Moving::setQuestionsLevel() {
    if (questionManager && level == 1) questionManager->setNewQuestions();
    if (questionManager && level == 0) questionManager->setRecognizeNumbers();
}

void Moving::SetUnderwater(bool underwater) {
    SceneEnvironment().fog = underwater;
    SetActive(BubbleFx, underwater);
    SetAllActive(BubbleExhausteFx, underwater);
    SetAllActive(smoke, !underwater);
}

void Moving::StartBoost(Routine boost) {
    // An older boost left running would wake up during the new one and reset the acceleration too
    // early.
    boostRoutine.Stop();
    boostRoutine = StartRoutine(std::move(boost));
}

void Moving::ShowBoost() {
    kart->playBoostParticles();
    Play(BoostFX);
}

Routine Moving::Boost() {
    ShowBoost();
    co_await Seconds(1);
    kart->acceleration = max_speed;
}

Routine Moving::BoostRamp(float n) {
    ShowBoost();
    // With a speed of 50 and n at 1.8, the acceleration is 90 for half a second and then 50 again.
    kart->acceleration = n * speed;
    Log("boost ramp");
    co_await Seconds(0.5f);
    kart->acceleration = speed;
}

Routine Moving::MiniBoost() {
    ShowBoost();
    kart->acceleration = 1.25f * speed;
    co_await Seconds(1);
    kart->acceleration = speed;
}

Routine Moving::DrainFuel() {
    co_await Seconds(15);
    while (fuelBar && fuelBar->FillAmount() > 0.1f) {
        // Takes 0.01 a second, so a full bar needs about 90 seconds to reach 0.1. Below
        // refillLimit the blink adds a second to each step, which slows the drain to 0.001 every
        // 1.1 seconds.
        fuelBar->SetFillAmount(fuelBar->FillAmount() - 0.001f);
        co_await Seconds(0.1f);
        if (!fuelSign || fuelBar->FillAmount() >= refillLimit) continue;
        fuelSign->color = {1, 0, 0, 1};
        fuelSign->object().SetActive(false);
        co_await Seconds(0.5f);
        fuelSign->object().SetActive(true);
        co_await Seconds(0.5f);
    }
}

void Moving::addFuel(float n) {
    if (fuelBar) fuelBar->SetFillAmount(fuelBar->FillAmount() + n);
    if (n == 1 && kart) kart->acceleration = max_speed;
    if (fuelSign) fuelSign->color = kWhite;
}

void Moving::removeFuel(float n) {
    // Stops at fuelLimit but never raises a bar that is already lower. With a limit of 0.2, taking
    // 0.4 from 0.5 leaves 0.2, while a bar at 0.15 stays at 0.15.
    if (fuelBar)
        fuelBar->SetFillAmount(std::max(fuelBar->FillAmount() - n, std::min(fuelLimit, fuelBar->FillAmount())));
}

void Moving::tobbleThunderStruck() {
    if (!kartAnimator) return;
    kartAnimator->Play("ThunderStruck");
    FaceForward(*kartAnimator);
}

Routine Moving::tobbleBumpWall(int side) {
    if (!kartAnimator) co_return;
    kartAnimator->SetInteger("BumpWall", side);
    FaceForward(*kartAnimator);
    co_await Seconds(kartAnimator->CurrentStateLength());
    // Sides are 0 for left and 1 for right, so -1 stands for no bump.
    kartAnimator->SetInteger("BumpWall", -1);
}

Routine Moving::kartHurtAnimation() {
    if (kartMeshes.empty()) co_return;
    // Even phases hide and odd ones show. The count must stay even: phase 9 is the last and leaves
    // the kart visible.
    for (int phase = 0; phase < 10; ++phase) {
        const bool shown = phase % 2 == 1;
        for (const auto* renderers : {&kartMeshes, &skins}) {
            for (const auto& renderer : *renderers) {
                if (renderer) renderer->SetEnabled(shown);
            }
        }
        SetAllActive(kartParticles, shown);
        co_await Seconds(0.1f);
    }
}

void Moving::mixNumbers() {
    for (const auto& zone : zonePickNumber) {
        // Each zone draws on its own, so several may get the same number.
        if (zone && !tagsNumber.empty()) zone->tag = tagsNumber[Rng().Index(tagsNumber.size())];
    }
}

// The clips are taken by value because the routine goes on reading them across its waits, when the
// caller's list may be gone.
Routine Moving::CreateAudioQuestion(std::vector<AudioClip> clips) {
    for (const AudioClip& clip : clips) {
        if (audioSourceGameplay) audioSourceGameplay->Play(clip);
        co_await Seconds(clip.Length());
    }
    Log("audio question played");
}

}  // namespace tk::race
