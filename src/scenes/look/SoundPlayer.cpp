/*
 * Creates the AudioManager object and gives it six clips, each listed under the name of its file
 * in sounds/.
 */
#include "scenes/look/SoundPlayer.h"

#include "race/helpers/AudioManager.h"

namespace tk::scenes {

void AddSoundPlayer(Scene& scene) {
    auto& player = scene.Create("AudioManager").Add<race::AudioManager>();
    for (const std::string name : {"deploy", "pickup", "select", "chime", "pop", "whoosh"}) {
        player.sounds.push_back({name, AudioClip::Load("sounds/" + name)});
    }
}

}  // namespace tk::scenes
