#include "scenes/Scenes.h"

#include "scenes/account/AccountScene.h"
#include "scenes/fruit/FruitScene.h"
#include "scenes/helpers/HelpersScene.h"
#include "scenes/lobby/LobbyScene.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/wheel/WheelSetupScene.h"

namespace tk::scenes {

const std::vector<SceneEntry>& AllScenes() {
    static const std::vector<SceneEntry> scenes = {
        {"Menu", BuildMenu},   {"Account", BuildAccount}, {"Lobby", BuildLobby},
        {"Fruit", BuildFruit}, {"Helpers", BuildHelpers}, {"WheelSetup", BuildWheelSetup},
    };
    return scenes;
}

}  // namespace tk::scenes
