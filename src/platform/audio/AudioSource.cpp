/*
 * Keeps a list of sounds and moves each one's position along by the device's real time. The
 * position alone decides whether a sound is still playing; the voice merely makes it audible, and
 * may be null. `Begin` adds a sound, and `Advance` passes on changed controls and drops what has
 * ended.
 */
#include "platform/audio/AudioSource.h"

namespace tk {
namespace {

/// The sound card runs a little behind the device's clock; a finished voice is kept this long so that its end is heard.
constexpr double kTailSeconds = 0.25;

}  // namespace

void AudioSource::Play() {
    // One-shots play on; just the previous main clip is cut off.
    std::erase_if(sounds, [](const Sound& sound) { return !sound.oneShot; });
    Begin({clip, false, 1});
}

void AudioSource::Play(const AudioClip& newClip) {
    clip = newClip;
    Play();
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) { Begin({shot, true, volumeScale}); }

bool AudioSource::IsPlaying() const { return !std::ranges::all_of(sounds, &Sound::Finished); }

bool AudioSource::IsPlaying(const AudioClip& which) const {
    return std::ranges::any_of(sounds, [&](const Sound& sound) { return sound.clip == which && !sound.Finished(); });
}

void AudioSource::OnEnable() {
    if (playOnWake) Play();
}

void AudioSource::LateUpdate() { Advance(); }

void AudioSource::Begin(Sound sound) {
    if (!sound.clip || !IsEnabled() || !object().IsActive()) return;
    // Brings `advancedTo` up to now, so that the new sound is not credited with time from before
    // it began.
    Advance();
    sound.controls = ControlsFor(sound);
    if (auto* output = Device::Current().Find<AudioOutput>()) sound.voice = output->Start(sound.clip, sound.controls);
    // A listener may start or stop sounds on this source, which would invalidate a reference into
    // `sounds`.
    const AudioClip started = sound.clip;
    sounds.push_back(std::move(sound));
    Audio::Current().onClipStarted.Fire(started);
}

void AudioSource::Advance() {
    const double now = Device::Current().clock.realTime;
    const double elapsed = now - std::exchange(advancedTo, now);
    for (Sound& sound : sounds) {
        // A finished sound keeps its last controls, so switching `loop` on during its tail does
        // not revive it.
        const AudioOutput::Controls wanted = sound.Finished() ? sound.controls : ControlsFor(sound);
        if (std::exchange(sound.controls, wanted) != wanted && sound.voice) sound.voice->Adjust(wanted);
        sound.position += elapsed * wanted.pitch;
        // In a clip of 1.5 s, a step from 1.4 to 1.6 continues at 0.1.
        if (wanted.loop) sound.position = std::fmod(sound.position, sound.clip.Length());
    }
    std::erase_if(sounds, [](const Sound& sound) { return sound.position > sound.clip.Length() + kTailSeconds; });
}

AudioOutput::Controls AudioSource::ControlsFor(const Sound& sound) const {
    return {Clamp01(volume * sound.volumeScale), Clamp(pitch, 0.01f, 8), loop && !sound.oneShot};
}

void PlayClip(const AudioClip& clip, float volume) {
    static const DeviceLocal<Ref<AudioSource>> shared;
    if (!*shared) {
        SceneObject& speaker = Device::Current().scene.Create("Speaker");
        speaker.KeepAcrossLoads();
        *shared = speaker.Add<AudioSource>();
    }
    (*shared)->PlayOneShot(clip, volume);
}

}  // namespace tk
