#include "scenes/Scenes.h"

#include "scenes/menu/MenuScene.h"

namespace tk::scenes {

const std::vector<SceneEntry>& AllScenes() {
    static const std::vector<SceneEntry> scenes = {
        {"Menu", BuildMenu},
    };
    return scenes;
}

}  // namespace tk::scenes
