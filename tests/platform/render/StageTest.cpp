#include "platform/render/Stage.h"

#include "platform/render/Camera.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Ui.h"
#include "support/Phone.h"

namespace tk::test {
namespace {

/// Keeps what the stage hands over for the screen's overlay, frame by frame.
class OverlayRecorder : public Graphics {
public:
    struct Frame {
        std::size_t vertices = 0;
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
    };
    std::vector<Frame> frames;
    std::vector<Vec3> drawnCorners;

    void BeginFrame(int, int) override {}
    void BeginView(const View&, const Color*) override {}
    void DrawSky() override {}
    void DrawBackdrop(const Sprite&) override {}
    void Draw(const DrawCall& call) override {
        for (const Vertex& corner : call.mesh->vertices) drawnCorners.push_back(call.toWorld.Point(corner.position));
    }
    void DrawOverlay(const Overlay& overlay) override {
        Frame& frame = frames.emplace_back(Frame{overlay.Vertices().size(), {}});
        for (const Overlay::Batch& batch : overlay.Batches()) frame.ranges.emplace_back(batch.first, batch.count);
    }
    void EndFrame() override {}
    Texture ReadFrame() override { return Texture(1, 1); }
};

TEST(Stage, DrawsTheSameScreenAlikeFrameAfterFrame) {
    Phone phone;
    SceneObject& canvas = scenes::AddCanvas(phone.scene, "Canvas");
    scenes::AddButton(canvas, "Go", "🏁", "Go", {scenes::kMiddle, {}, {200, 60}});
    phone.RunFrames();
    OverlayRecorder screen;
    for (int frame = 0; frame < 3; ++frame) Stage::Current().Draw(screen);
    ASSERT_EQ(screen.frames.size(), 3u);
    ASSERT_GT(screen.frames[0].vertices, 0u);
    // Every triangle is drawn once, in ranges that tile the frame's own vertices.
    for (const auto& frame : screen.frames) {
        std::size_t next = 0;
        for (const auto& [first, count] : frame.ranges) {
            EXPECT_EQ(first, next);
            next = first + count;
        }
        EXPECT_EQ(next, frame.vertices);
        EXPECT_EQ(frame.ranges, screen.frames[0].ranges);
    }
}

TEST(Stage, DrawsACanvasInTheWorldWhereItStands) {
    Phone phone;
    phone.Add<Camera>();
    SceneObject& sign = scenes::AddWorldCanvas(phone.scene.Create("Stand"), "Sign", {0, 0, 5}, {400, 200}, 1);
    scenes::AddButton(sign, "Go", "🏁", "Go", {scenes::kMiddle, {}, {200, 60}});
    phone.RunFrames();
    OverlayRecorder screen;
    Stage::Current().Draw(screen);
    // Every triangle that it paints is drawn, whatever picture it takes from.
    Overlay painted;
    sign.Get<Canvas>()->Paint(painted);
    ASSERT_GT(painted.Batches().size(), 1u);
    EXPECT_EQ(screen.drawnCorners.size(), painted.Vertices().size());
    // Two metres wide and one high, standing across the view five metres ahead.
    for (const Vec3 corner : screen.drawnCorners) {
        EXPECT_NEAR(corner.z, 5, 1e-3f);
        EXPECT_LE(std::abs(corner.x), 1.001f);
        EXPECT_LE(std::abs(corner.y), 0.501f);
    }
}

}  // namespace
}  // namespace tk::test
