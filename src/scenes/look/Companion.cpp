/*
 * Puts up the camera, then the meadow, and on it the mascot, whose root also carries the blob
 * shadow.
 */
#include "scenes/look/Companion.h"

#include "scenes/look/Effects.h"
#include "scenes/look/Mascot.h"
#include "scenes/look/Outdoors.h"

namespace tk::scenes {

void AddCompanion(Scene& scene) {
    FrameLikeTheDisplay(AddMainCamera(scene, {0, 1.2f, -6.4f}, {0, 1.0f, 0}, 30));
    const Mascot mascot = AddMascot(AddMeadow(scene, 7), {-1.8f, 0, 0}, {0, 150, 0});
    MakeLively(mascot);
    AddBlobShadow(mascot.root, 0.4f);
}

}  // namespace tk::scenes
