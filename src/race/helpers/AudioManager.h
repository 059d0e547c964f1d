#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"

namespace tk::race {

struct Sound {
    std::string name;
    AudioClip clip;
    float volume = 1;
    bool loop = false;
    Ref<AudioSource> source;  ///< Made when the manager wakes.
};

/// Plays sounds by name for the whole run. The first one to wake stays; later ones destroy their objects.
class AudioManager : public Component {
public:
    static inline Singleton<AudioManager> instance;

    std::vector<Sound> sounds;

    /// Both reach every sound of that name; an unknown name does nothing.
    void PlaySound(std::string_view name);
    void StopSound(std::string_view name);

private:
    void Awake() override;
};

}  // namespace tk::race
