/*
 * Gives each listed sound an audio source of its own on an object that survives scene loads;
 * playing and stopping then only search by name.
 */
#include "race/helpers/AudioManager.h"

namespace tk::race {

void AudioManager::Awake() {
    // A manager that loses the claim must not add sources.
    if (!instance.Claim(*this)) return;
    object().KeepAcrossLoads();
    for (Sound& sound : sounds) {
        sound.source = object().Add<AudioSource>();
        sound.source->clip = sound.clip;
        sound.source->volume = sound.volume;
        sound.source->loop = sound.loop;
    }
}

void AudioManager::PlaySound(std::string_view name) {
    for (const Sound& sound : sounds) {
        if (sound.name == name && sound.source) sound.source->Play();
    }
}

void AudioManager::StopSound(std::string_view name) {
    for (const Sound& sound : sounds) {
        if (sound.name == name && sound.source) sound.source->Stop();
    }
}

}  // namespace tk::race
