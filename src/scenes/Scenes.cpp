/*
 * Holds the app's table of scenes, which pairs each scene's name with the function that builds it.
 * The headers above supply the builders, so a new scene needs an include here as well as an entry.
 */
#include "scenes/Scenes.h"

#include "scenes/account/AccountScene.h"
#include "scenes/body/BodyScenes.h"
#include "scenes/car/CarScene.h"
#include "scenes/drawing/DrawingScene.h"
#include "scenes/fruit/FruitScene.h"
#include "scenes/helpers/HelpersScene.h"
#include "scenes/lobby/LobbyScene.h"
#include "scenes/mapshare/MapShareScene.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/race/RaceScene.h"
#include "scenes/throwing/ThrowingScenes.h"
#include "scenes/wheel/WheelSetupScene.h"

namespace tk::scenes {

const std::vector<SceneEntry>& AllScenes() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The names are plain strings that other code repeats, such as the "Menu" that the
    // account page's Play button passes to LoadA, so renaming an entry means changing those too.
    static const std::vector<SceneEntry> scenes = {
        // clang-format off
        {"Menu", BuildMenu},
        {"Account", BuildAccount},
        {"Lobby", BuildLobby},
        {"GameNetwork", BuildRace},
        {"Basketball", BuildBasketball},
        {"Recycling", BuildRecycling},
        {"Darts", BuildDarts},
        {"PaintDarts", BuildPaintDarts},
        {"Fruit", BuildFruit},
        {"Helpers", BuildHelpers},
        {"WheelSetup", BuildWheelSetup},
        {"MapShare", BuildMapShare},
        {"Body", BuildBody},
        {"PoseCamera", BuildPoseCamera},
        {"HandsCamera", BuildHandsCamera},
        {"PoseAndHandsCamera", BuildPoseAndHandsCamera},
        {"PoseServer", BuildPoseServer},
        {"HandsServer", BuildHandsServer},
        {"BodyExamples", BuildBodyExamples},
        {"Car", BuildCar},
        {"Drawing", BuildDrawing},
        // clang-format on
    };
    return scenes;
}

}  // namespace tk::scenes
