#pragma once

#include "platform/audio/AudioSource.h"
#include "race/kart/KartController.h"

namespace tk::race {

/// Tells the story as the kart's sphere passes triggers tagged "story". A trigger is named for its entry of `story`,
/// or "stop" or "missed". Some entries hold the kart until they have been told.
class StoryAudio : public Component {
public:
    Ref<AudioSource> audioSource;
    std::vector<AudioClip> story;
    std::string missed = "Oh no you missed it";

    void stopCar() { SetDriving(false); }
    void restartCar() { SetDriving(true); }

private:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void Tell(const std::string& name);
    void RestartAfter(float seconds) { CallAfter("restartCar", seconds, &StoryAudio::restartCar); }
    void disableText() { RestartAfter(1.5f); }
    void SetDriving(bool driving);

    Ref<SceneObject> kart;
    Ref<KartController> kartController;
    Ref<Animator> kartAnimator;
};

}  // namespace tk::race
