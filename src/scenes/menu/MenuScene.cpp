#include "scenes/menu/MenuScene.h"

#include "scenes/look/Effects.h"
#include "scenes/look/Mascot.h"
#include "scenes/look/Outdoors.h"
#include "scenes/look/Palette.h"

namespace tk::scenes {

void BuildMenu(Scene& scene) {
    AddMainCamera(scene, {0, 1.1f, -3}, {0, 0.9f, 0});
    SceneObject& meadow = AddMeadow(scene, 3);
    const Mascot mascot = AddMascot(meadow, {0, 0, 0}, {0, 165, 0});
    MakeLively(mascot);
    AddBlobShadow(mascot.root, 0.4f);
    AddTwinkle(meadow, palette::kSun, {1.5f, 1, 0});
}

}  // namespace tk::scenes
