/*
 * Loads the map-sharing scene and checks that the mesh named Corners has pink vertices at the
 * print's four corners.
 */
#include "platform/render/Renderer.h"
#include "scenes/Scenes.h"
#include "scenes/look/ArRoom.h"
#include "scenes/look/Palette.h"
#include "support/Phone.h"

namespace tk::scenes {
namespace {

TEST(MapShare, AFriendsMapIsMarkedByAFlagAtEachCornerOfThePrint) {
    test::Phone phone({.scenes = AllScenes()});
    phone.LoadSceneNow("MapShare");
    const SceneObject& root = *phone.scene.FindByName("FriendsMap", Inactive::Include);
    // Laid lengthwise on the print, as the map itself is.
    const SceneObject& print = **std::ranges::find(root.Children(), "Corners", &SceneObject::name);
    const Mesh& flags = *print.Get<MeshRenderer>()->mesh;
    for (const Vec2 corner : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{1, 1}}) {
        // The print is centred on its origin, so a size of 0.4 by 0.3 would put one corner at
        // (0.2, 0.15).
        const Vec2 place = Scale(corner, kPrintSize) / 2;
        const bool flagged = std::ranges::any_of(flags.vertices, [&](const Vertex& vertex) {
            // Height is left out, so a flag may stand at any level.
            const Vec2 at{vertex.position.x, vertex.position.z};
            return vertex.color == ToColor32(palette::kPink) && Distance(at, place) < 0.03f;
        });
        EXPECT_TRUE(flagged) << corner.x << ", " << corner.y;
    }
}

}  // namespace
}  // namespace tk::scenes
