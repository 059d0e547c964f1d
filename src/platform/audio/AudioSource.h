#pragma once

#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/scene/Component.h"

namespace tk {

/// Plays its clip, and any number of one-shots over it, while it is enabled on an active object. What is playing
/// follows the device's clock, so it is the same with and without a sound card.
class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1;  ///< volume, pitch and loop may change while it plays
    float pitch = 1;
    bool loop = false;
    bool playOnWake = false;  ///< each time it is enabled

    /// Starts `clip` from its beginning.
    void Play();
    void Play(const AudioClip& newClip);
    void PlayOneShot(const AudioClip& shot, float volumeScale = 1);
    /// Stops the one-shots too.
    void Stop() { sounds.clear(); }

    bool IsPlaying() const;
    bool IsPlaying(const AudioClip& which) const;

private:
    struct Sound {
        AudioClip clip;
        bool oneShot;
        float volumeScale;
        double position = 0;  ///< seconds into the clip
        AudioOutput::Controls controls;
        std::unique_ptr<AudioOutput::Voice> voice;

        bool Finished() const { return position >= clip.Length(); }
    };

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override { Stop(); }

    void Begin(Sound sound);
    void Advance();
    AudioOutput::Controls ControlsFor(const Sound& sound) const;

    std::vector<Sound> sounds;
    double advancedTo = 0;
};

/// Plays a clip on a source that the scene may have left out, and gives the clip's length.
inline float PlayOn(const Ref<AudioSource>& source, const AudioClip& clip) {
    if (source) source->Play(clip);
    return clip.Length();
}

/// What a device's sources have in common.
struct Audio {
    static Audio& Current() { return Device::Current().Get<Audio>(); }

    Event<const AudioClip&> onClipStarted;
};

/// Plays a clip to its end, whatever becomes of the caller or the scene.
void PlayClip(const AudioClip& clip, float volume = 1);

}  // namespace tk
