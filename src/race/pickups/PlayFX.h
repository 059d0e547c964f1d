#pragma once

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"

namespace tk::race {

/// On the kart: the sparkle, sound and cheer for everything that it picks up.
class PlayFX : public Component {
public:
    static inline Singleton<PlayFX> Instance;

    Ref<Animator> animator;  ///< the mascot's; has a state for each of the names below
    std::vector<std::string> PizzaAnimationNames{"Eat1", "Eat2", "Eat3"};
    std::vector<std::string> animationNames{"HappyAnim1", "HappyAnim2", "HappyAnim3"};
    std::string EnoughAnimationName = "enoughpizza";
    Ref<AudioSource> SoundSource;
    Ref<SceneObject> PizzaOnScreenSpawnPoint;  ///< where every flying icon starts

    // Crystals. The filler has the state "crystalfiller", the fan the tween "fan1".
    Ref<ParticleSystem> PickUpCrystal, StarBrustParticles;
    Ref<Animator> PickUpCrystalFiller;
    Ref<SceneObject> PickUpCrystalFan;
    AudioClip PickUpAudioCrystal, BoostSound;
    Template CrystalOnScreenTemplate;

    // Deliveries, with "crystalfiller1" and "fan2".
    Ref<ParticleSystem> PickUpHero, BubbleBrustParticles;
    Ref<Animator> PickUpHeroFiller;
    Ref<SceneObject> PickUpHeroFan;
    AudioClip PickUpAudioHero;
    Template HeroOnScreenTemplate;

    // Pizzas.
    Ref<ParticleSystem> PizzaPickUpFX, EnoughFx;
    AudioClip PizzaPickUpAudioClips, EnoughAudioClips;
    Template PizzaOnScreenTemplate;

    // Kart parts.
    Ref<ParticleSystem> PickUpPart;
    std::vector<AudioClip> HappyPickUpPart;

    /// Also fills a tenth of the boost bar.
    void PickUpCrystalFX();
    /// Also counts the delivery.
    void PickUpHeroFX();
    void EnoughPizzaPickedUp();
    void BoostEffect();
    void PickUpPartFX();
    void PlayRandomPizzaAnimation();
    void PlayRandomAnimation() { PlayOneOf(animationNames); }

    void PickUpCrystalUIEffect();
    void PickUpHeroUIEffect();
    void PickUpPizzaUIEffect();
    static void DestroyObject(SceneObject* object, float seconds);

private:
    void Awake() override { Instance = this; }
    void BubbleOffFX() { Stop(BubbleBrustParticles); }
    void PlayOneOf(const std::vector<std::string>& states);
    void Sound(const AudioClip& clip);
};

/// The slice that the mascot holds while he eats, and throws over his shoulder. His animations call these.
class PizzaScliceInHand : public Component {
public:
    Ref<SceneObject> PizzaScliceIn;
    Template ThrowPizzaScliceTemplate;

    void ShowPizzaScliceInHand() { SetActive(PizzaScliceIn, true); }
    void NoPizzaScliceInHand() { SetActive(PizzaScliceIn, false); }
    /// Throws it.
    void HidePizzaScliceInHand();
    /// Destroys the thrown slice that has flown longest.
    void DestroyPizzaScliceInHand();

private:
    std::deque<Ref<SceneObject>> pizza;
};

}  // namespace tk::race
