#include "scenes/Scenes.h"

#include "scenes/account/AccountScene.h"
#include "scenes/lobby/LobbyScene.h"
#include "scenes/menu/MenuScene.h"

namespace tk::scenes {

const std::vector<SceneEntry>& AllScenes() {
    static const std::vector<SceneEntry> scenes = {
        {"Menu", BuildMenu},
        {"Account", BuildAccount},
        {"Lobby", BuildLobby},
    };
    return scenes;
}

}  // namespace tk::scenes
