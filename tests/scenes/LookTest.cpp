#include "scenes/look/Mascot.h"
#include "support/Phone.h"

namespace tk::scenes {
namespace {

// Scenes stand and seat Tobble by his height, and a child knows him by his ears.
TEST(Tobble, StandsHisHeightWithAnEarUpOnEachSideOfHisHead) {
    const MeshPtr tobble = MascotModel().ToMesh();
    const Bounds bounds = tobble->GetBounds();
    EXPECT_NEAR(bounds.Size().y, 1.25f, 0.05f);
    bool left = false, right = false;
    for (const Vertex& v : tobble->vertices) {
        if (v.position.y < bounds.max.y - 0.03f) continue;
        EXPECT_GT(std::abs(v.position.x), 0.15f) << "the top of his head, not his ears, is the top of him";
        (v.position.x < 0 ? left : right) = true;
    }
    EXPECT_TRUE(left && right);
}

}  // namespace
}  // namespace tk::scenes
