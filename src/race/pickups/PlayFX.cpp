/*
 * Plays the particles, animations, sounds and flying icons for pickups, and throws the mascot's
 * pizza slice. Crystal and hero pickups also reach outside: the first feeds GameManager's boost
 * filler, the second raises HeroCount on the HUD. The slice code keeps its thrown copies in a
 * queue and removes them by timer.
 */
#include "race/pickups/PlayFX.h"

#include "platform/animation/Tween.h"
#include "race/flow/GameManager.h"
#include "race/pickups/FlyingIcons.h"
#include "race/pickups/UIManagerGame.h"

namespace tk::race {
namespace {

// Filler and fan are independent: either may be missing and the other still plays.
void Flourish(const Ref<Animator>& filler, std::string_view state, const Ref<SceneObject>& fan,
              std::string_view tween) {
    if (filler) filler->Play(state);
    if (const auto* tweens = fan ? fan->Get<TweenPlayer>() : nullptr) tweens->RestartById(tween);
}

}  // namespace

void PlayFX::PickUpCrystalFX() {
    Play(PickUpCrystal);
    Flourish(PickUpCrystalFiller, "crystalfiller", PickUpCrystalFan, "fan1");
    Play(StarBrustParticles);
    PlayRandomAnimation();
    PickUpCrystalUIEffect();
    Sound(PickUpAudioCrystal);
    if (GameManager::instance) GameManager::instance->BoostFillerUpdate(0.1f);
}

void PlayFX::PickUpHeroFX() {
    Play(PickUpHero);
    Flourish(PickUpHeroFiller, "crystalfiller1", PickUpHeroFan, "fan2");
    Play(BubbleBrustParticles);
    PlayRandomAnimation();
    PickUpHeroUIEffect();
    Sound(PickUpAudioHero);
    // UIManagerGame::ResetPizzaCount calls this method for a delivery, so HeroCount goes up here
    // and not there.
    if (UIManagerGame* hud = UIManagerGame::Instance.Get())
        SetText(hud->HeroCountText, std::to_string(++hud->HeroCount));
    CallAfter("BubbleOffFX", 5, &PlayFX::BubbleOffFX);
}

void PlayFX::EnoughPizzaPickedUp() {
    Play(EnoughFx);
    if (animator) animator->Play(EnoughAnimationName);
    Sound(EnoughAudioClips);
}

void PlayFX::BoostEffect() {
    Play(PickUpCrystal);
    PlayRandomAnimation();
    Sound(BoostSound);
}

void PlayFX::PickUpPartFX() {
    Play(PickUpPart);
    PlayRandomAnimation();
    // An empty list is skipped because it has no index to draw.
    if (!HappyPickUpPart.empty()) Sound(HappyPickUpPart[Rng().Index(HappyPickUpPart.size())]);
}

void PlayFX::PlayRandomPizzaAnimation() {
    PlayOneOf(PizzaAnimationNames);
    Sound(PizzaPickUpAudioClips);
}

void PlayFX::PickUpCrystalUIEffect() { LaunchIcon(CrystalOnScreenTemplate, PizzaOnScreenSpawnPoint); }
void PlayFX::PickUpHeroUIEffect() { LaunchIcon(HeroOnScreenTemplate, PizzaOnScreenSpawnPoint); }
void PlayFX::PickUpPizzaUIEffect() { LaunchIcon(PizzaOnScreenTemplate, PizzaOnScreenSpawnPoint); }

void PlayFX::DestroyObject(SceneObject* object, float seconds) {
    if (object) object->Destroy(seconds);
}

void PlayFX::PlayOneOf(const std::vector<std::string>& states) {
    if (!animator || states.empty()) return LogWarning("Animator or animation names not set!");
    animator->Play(states[Rng().Index(states.size())]);
}

void PlayFX::Sound(const AudioClip& clip) {
    if (SoundSource) SoundSource->PlayOneShot(clip);
}

void PizzaScliceInHand::HidePizzaScliceInHand() {
    // The held slice is hidden first, so it disappears even when no template is set and nothing is
    // thrown.
    NoPizzaScliceInHand();
    if (!PizzaScliceIn || !ThrowPizzaScliceTemplate) return;
    pizza.emplace_back(scene().Instantiate(ThrowPizzaScliceTemplate, PizzaScliceIn->transform.GetPose()));
    // One entry and one equal delay per throw keep queue and timers in step: throws at 0 and 1
    // seconds are destroyed at 2 and 3, oldest first.
    CallAfter("DestroyPizzaScliceInHand", 2, &PizzaScliceInHand::DestroyPizzaScliceInHand);
}

void PizzaScliceInHand::DestroyPizzaScliceInHand() {
    // The method is public, so a call may come when no thrown slice is left.
    if (pizza.empty()) return;
    PlayFX::DestroyObject(pizza.front().Get(), 0);
    pizza.pop_front();
}

}  // namespace tk::race
