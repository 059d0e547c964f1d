/*
 * Sets tyre and engine sound from the car's motion each frame, and plays a bump sound when a wheel
 * is pressed hard. Without all its references the sound controller warns once in Start and then
 * does nothing in Update.
 */
#include "carcontroller/KestrineSoundController.h"

namespace tk::Kestrine {

void KestrineSoundController::TurnOnEngineSound() {
    if (useSounds && engineAudio) engineAudio->Play();
}

void KestrineSoundController::TurnOffEngineSound() {
    if (useSounds && engineAudio) engineAudio->Stop();
}

bool KestrineSoundController::IsWired() const {
    return kestrineCarController && kestrineCarController->vehicleRB && tireAudio && engineAudio;
}

void KestrineSoundController::Start() {
    if (!useSounds) return;
    alreadyPlaying = false;
    if (!IsWired()) {
        LogWarning(
            "kestrineSoundController is missing some references. Ignore or attach them if you want to have sound "
            "controls.");
    }
    if (tireAudio) {
        tireAudio->volume = 0;
        tireAudio->Stop();
    }
}

void KestrineSoundController::Update() {
    if (!useSounds || !IsWired()) return;
    const bool rolling = !kestrineCarController->stationary && !kestrineCarController->InAir();
    // Play comes only at the change to rolling, so the sound is not restarted every frame.
    if (rolling && !alreadyPlaying) tireAudio->Play();
    if (!rolling) tireAudio->Stop();
    alreadyPlaying = rolling;

    const float speed = Length(kestrineCarController->vehicleRB->velocity);
    // Volume grows up to 15 m/s and then stays: 7.5 m/s gives half of maxVolume, a tyre pitch of
    // 0.95 and an engine pitch of 1.1.
    tireAudio->volume = std::min(speed / 15, 1.0f) * maxVolume;
    tireAudio->pitch = speed / 50 + 0.8f;
    engineAudio->pitch = speed / 25 + 0.8f;
}

void KestrineSuspensionBumpDetector::Start() {
    wheelCollider = object().Get<WheelCollider>();
    bumpSound = object().Get<AudioSource>();
}

void KestrineSuspensionBumpDetector::Update() {
    if (!wheelCollider || !bumpSound || Time() < nextPlayTime) return;
    const auto& hit = wheelCollider->GroundHit();
    // A wheel off the ground has no hit; only a force above the threshold starts the sound and the
    // cooldown.
    if (!hit || hit->force <= bumpForceThreshold) return;
    bumpSound->Play();
    nextPlayTime = Time() + cooldownTime;
}

}  // namespace tk::Kestrine
