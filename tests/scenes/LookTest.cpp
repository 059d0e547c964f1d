#include <malloc.h>

#include "platform/render/Font.h"
#include "platform/render/Stage.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "playtest/Playtest.h"
#include "scenes/look/Mascot.h"
#include "scenes/look/Ui.h"
#include "support/Look.h"
#include "support/Phone.h"

extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();  // NOLINT(bugprone-reserved-identifier)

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

// The companion scenes stand Tobble on grass that reaches the hills, so that the screen's foot is green.
TEST(Meadow, LiesGreenAlongTheWholeFootOfTheScreen) {
    playtest::Playtest game({.width = 320, .height = 180, .smoothEdges = false});
    game.Run("device Kid Lobby\nwait 0.2");
    const Texture shot = game.Screenshot();
    int grass = 0, all = 0;
    for (int y = 0; y < shot.Height() / 15; ++y) {  // the texture's first rows are the bottom of the screen
        for (int x = 0; x < shot.Width(); ++x, ++all) {
            const Color32 c = shot.GetPixel(x, y);
            grass += c.g > c.r + 30 && c.g > c.b + 60;
        }
    }
    EXPECT_GT(grass, all * 9 / 10);

    // Above the trees on the left, between the home button and the panel, is open sky: blue, with no gap in it.
    int sky = 0, open = 0;
    for (int y = shot.Height() * 14 / 15; y < shot.Height(); ++y) {
        for (int x = shot.Width() / 10; x < shot.Width() * 2 / 7; ++x, ++open) {
            const Color32 c = shot.GetPixel(x, y);
            sky += c.b > c.r + 40 && c.b > 200;
        }
    }
    EXPECT_GT(sky, open * 49 / 50) << "the sky has gaps";
}

// The race's tunnel fills with fog from some way ahead; what lies nearer than that looks as it would in the open.
TEST(Fog, LeavesWhatLiesNearerThanItsStartAsItWas) {
    playtest::Playtest game({.width = 320, .height = 180, .smoothEdges = false});
    game.Run("device Kid Lobby\nwait 0.2");
    const Texture clear = game.Screenshot();
    Environment& environment = SceneEnvironment();
    environment.fog = true;
    environment.fogStart = 1e6f;
    environment.fogEnd = 2e6f;
    const Texture fogged = game.Screenshot();
    // The lower two thirds of the screen hold the meadow, the hills and Tobble; the sky above is lost in any fog.
    int changed = 0;
    for (int y = 0; y < clear.Height() * 2 / 3; ++y) {  // the texture's first rows are the bottom of the screen
        for (int x = 0; x < clear.Width(); ++x) changed += fogged.GetPixel(x, y) != clear.GetPixel(x, y);
    }
    EXPECT_EQ(changed, 0);
}

// A scene's pictures come and go, and each that goes must leave nothing behind in the graphics driver.
TEST(Pictures, ThatAreLetGoHoldNoMemoryWhereTheyWereDrawn) {
    playtest::Playtest game({.width = 320, .height = 180, .smoothEdges = false});
    game.Run("device Kid Lobby\nwait 0.2");
    RawImage& shown = AddBox(AddCanvas(game.device().scene, "Pictures"), "Picture").Add<RawImage>();
    const auto heldAfter = [&](int pictures) {
        for (int i = 0; i < pictures; ++i) {
            shown.texture = std::make_shared<Texture>(512, 512, Color32{static_cast<std::uint8_t>(i), 90, 160, 255});
            game.Draw();
        }
        if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
        return mallinfo2().uordblks + mallinfo2().hblkhd;
    };
    const std::size_t warm = heldAfter(5);
    EXPECT_LT(heldAfter(40), warm + 8 * 1024 * 1024) << "a picture of a megabyte is kept after each one shown";
}

// The menu's title stands across the middle of the screen, over the extras panel's tiles, which keep their words and
// buttons whole when it opens.
TEST(Menu, ShowsItsTitleAcrossTheMiddleAndItsExtrasWhole) {
    playtest::Playtest game({.width = 640, .height = 360, .smoothEdges = false});
    game.Run("device Kid\nwait 0.2");
    float left = 1e9f, right = -1e9f;
    for (const Label* letter : game.device().scene.FindAll<Label>()) {
        if (letter->object().Parent()->name != "Menu" || letter->text.size() != 1) continue;
        const auto corners = letter->rect().WorldCorners();
        const float pixelsPerUnit = (corners[2].x - corners[0].x) / letter->rect().Size().x;
        const float middle = (corners[0].x + corners[2].x) / 2,
                    half = Font::Current().Width(DecodeUtf8(letter->text)) * letter->style.size * pixelsPerUnit / 2;
        left = std::min(left, middle - half);
        right = std::max(right, middle + half);
    }
    const float width = game.device().screen.Size().x;
    ASSERT_LT(left, right) << "no title";
    EXPECT_NEAR((left + right) / 2, width / 2, width / 20) << "the title runs from " << left << " to " << right;

    game.Run("press Extras\nwait 0.5");
    ASSERT_TRUE(game.device().scene.FindByName("ExtrasPanel")->IsActive());
    EXPECT_THAT(test::FaultsInLook(game.device().scene), testing::IsEmpty());
}

}  // namespace
}  // namespace tk::scenes
