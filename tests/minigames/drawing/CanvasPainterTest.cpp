/*
 * Pointer events are handed straight to a painter on a small clear picture, and the resulting
 * pixels are counted or compared exactly. No event for lifting a finger is sent, so a new press is
 * what begins the next stroke. Several tests first lay down marks, walls or pages and then check
 * how far a brush, fill, stamp or page reaches. Many expected counts follow from whole-pixel
 * geometry, such as 317 pixels for a disc of radius 10. The last test prints to a file and then
 * makes a second print fail.
 */
#include "minigames/drawing/CanvasPainter.h"

#include <sys/resource.h>

#include <csignal>

#include "platform/device/Files.h"
#include "scenes/look/Ui.h"
#include "support/Phone.h"
#include "support/RecordingOpener.h"

namespace tk {

// GoogleTest finds this through the type of the argument, so it stands in the colour's namespace
// and not with the tests. A failure then shows {0, 166, 0, 166} as #00a600a6.
void PrintTo(Color32 c, std::ostream* out) { *out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", c.r, c.g, c.b, c.a); }

}  // namespace tk

namespace tk::minigames {
namespace {

using BrushType = CanvasPainter::BrushType;

// No test here picks a colour, so green is the paint that a new painter has in hand.
constexpr Color32 kBlank{0, 0, 0, 0}, kGreen{0, 255, 0, 255}, kRed{255, 0, 0, 255}, kInk{0, 0, 0, 255};

/// While it lives, a write fails after the first few bytes of a file.
class FullDisk {
public:
    // The signal must be ignored before the limit is lowered: a write past the limit would
    // otherwise end the process, while now it returns an error. The destructor restores the two in
    // the opposite order for the same reason. Both settings hold for the whole process, so keep
    // the object's scope short.
    FullDisk() : handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &usual);
        // The hard limit stays as it was, since without privileges a process can raise its soft
        // limit again only up to the hard one.
        const rlimit tiny{16, usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, handler);
    }

private:
    void (*handler)(int);
    rlimit usual{};
};

/// A picture of 256 x 128 in the lower left corner of the screen, so that screen and picture pixels are the same.
class CanvasPainterTest : public testing::Test {
protected:
    CanvasPainterTest() {
        painter.drawingImage = paper;
        phone.RunFrames();
    }

    void Down(float x, float y, int finger = 0) { painter.OnPointerDown({{x, y}, {}, finger}); }
    void Drag(float x, float y, int finger = 0) { painter.OnDrag({{x, y}, {}, finger}); }
    Color32 At(int x, int y) const { return painter.Picture()->GetPixel(x, y); }
    PixelFrame Frame() const { return {painter.Picture()->Pixels().begin(), painter.Picture()->Pixels().end()}; }
    // A pixel is blank when all four channels are 0, so {0, 255, 0, 0} counts as painted though it
    // is clear. The oil brush's row in the next test depends on this.
    long Painted() const { return 256 * 128 - std::ranges::count(Frame(), kBlank); }
    static Sprite Solid(int width, int height, Color32 color) {
        return {std::make_shared<Texture>(width, height, color)};
    }

    // The phone is given the folder's path, so the folder comes first here and is destroyed last.
    test::TemporaryFolder folder;
    test::Phone phone{{.dataFolder = folder.path}};
    SceneObject& canvas = scenes::AddCanvas(phone.scene, "Hud");
    RawImage& paper = scenes::AddRawImage(canvas, "Paper", {scenes::kBottomLeft, {128, 64}, {256, 128}});
    CanvasPainter& painter = paper.object().Add<CanvasPainter>();
};

// Half the size in whole pixels is the radius, so 20 and 21 both cover 317 pixels and 0 covers
// one. Half opacity pales the paint towards white, 127.5 rounded to 128, and leaves it opaque. The
// rows with 0 pixels have a size too small for their brush, a negative size or a brush type that
// does not exist.
TEST_F(CanvasPainterTest, ATapStampsOneDabOfExactColour) {
    const struct {
        BrushType brush;
        int size;
        float opacity;
        long pixels;
        Color32 centre;
    } cases[] = {{BrushType::Normal, 20, 1, 317, kGreen},
                 {BrushType::Normal, 21, 0.5f, 317, {128, 255, 128, 255}},
                 {BrushType::Normal, 0, 1, 1, kGreen},
                 {BrushType::Marker, 20, 1, 317, {0, 166, 0, 166}},
                 {BrushType::CalligraphyBrush, 20, 1, 331, kGreen},
                 {BrushType::CalligraphyPen, 20, 1, 169, kGreen},
                 {BrushType::CalligraphyBrush, 1, 1, 0, kBlank},
                 {BrushType::CalligraphyPen, 2, 1, 0, kBlank},
                 {BrushType::Airbrush, 0, 1, 0, kBlank},
                 {BrushType::Crayon, -6, 1, 0, kBlank},
                 {BrushType::OilBrush, 20, 1, 49, {0, 255, 0, 0}},
                 {static_cast<BrushType>(9), 20, 1, 0, kBlank}};
    for (const auto& c : cases) {
        painter.currentBrushType = c.brush;
        painter.brushSize = c.size;
        painter.brushOpacity = c.opacity;
        Down(100, 60);
        // A drag of a fifth of a pixel must not add a dab, which would make the see-through marker
        // stronger.
        Drag(100.2f, 60);
        EXPECT_EQ(Painted(), c.pixels) << static_cast<int>(c.brush);
        EXPECT_EQ(At(100, 60), c.centre) << static_cast<int>(c.brush);
        painter.Undo();
    }
}

TEST_F(CanvasPainterTest, ADabAtTheSideOfThePictureIsCutOffThere) {
    for (const Vec2 finger : {Vec2{2, 60}, Vec2{253, 60}}) {
        Down(finger.x, finger.y);
        long far = 0;
        for (int y = 0; y < 128; ++y) {
            // Pixels lie row after row, so a column of -1 that was not cut off would land in
            // column 255 of the row before.
            for (int x = 0; x < 256; ++x) far += At(x, y) != kBlank && Distance(Vec2(x, y), finger) > 10.5f;
        }
        EXPECT_GT(Painted(), 100) << finger.x;
        EXPECT_EQ(far, 0) << finger.x << ": nothing comes out at the other side";
        painter.Undo();
    }
}

TEST_F(CanvasPainterTest, HalvesGoToTheEvenPixelAndDabsLieTwoApart) {
    painter.brushSize = 1;
    Down(100.5f, 11.5f);
    // The press rounds to {100, 12}, both halves going to the even number. The 5 pixels from there
    // to 105 take three equal steps, as two would be longer than 2: 101.67, 103.33 and 105 round
    // to 102, 103 and 105.
    Drag(105, 12);
    std::string row;
    for (int x = 99; x <= 106; ++x) row += At(x, 12) == kGreen ? '#' : '.';
    EXPECT_EQ(row, ".#.##.#.");
    EXPECT_EQ(Painted(), 4);
}

TEST_F(CanvasPainterTest, TheNibSlantsUpwardAndTheSprayStaysInItsDisc) {
    painter.currentBrushType = BrushType::CalligraphyBrush;
    Down(60, 60);
    EXPECT_EQ(At(73, 66), kGreen);
    EXPECT_EQ(At(73, 54), kBlank);
    painter.Undo();

    painter.currentBrushType = BrushType::Airbrush;
    Down(60, 60);
    EXPECT_THAT(Painted(), testing::AllOf(testing::Gt(55), testing::Le(80)));
    painter.SelectEraserTool();
    painter.brushSize = 22;
    // One eraser dab of radius 11 takes everything away, so no drop fell farther from the finger
    // than that.
    Down(60, 60);
    EXPECT_EQ(Painted(), 0);
}

TEST_F(CanvasPainterTest, SoftBrushesFadeToTheirEdgeAndNeverThinThePaint) {
    painter.currentBrushType = BrushType::Watercolour;
    Down(60, 60);
    EXPECT_THAT(At(60, 60).a, testing::AllOf(testing::Ge(63), testing::Le(115)));
    EXPECT_LT(At(68, 60).a, At(60, 60).a / 4);
    // Opaque red lies under the next dabs. Sizes 0 and 1 both halve to a radius of 0, which leaves
    // no distance to fade over, and the alpha must stay 255 under the see-through paint.
    painter.SetPixelSafe(150, 60, {1, 0, 0, 1});
    for (const int size : {0, 1}) {
        painter.brushSize = size;
        Down(150, 60);
    }
    EXPECT_THAT(At(150, 60), testing::FieldsAre(testing::Gt(70), testing::Gt(100), 0, 255));
}

TEST_F(CanvasPainterTest, OilGrowsOpaqueAndWideAlongTheStroke) {
    painter.currentBrushType = BrushType::OilBrush;
    Down(20, 60);
    Drag(200, 60);
    EXPECT_LT(At(22, 60).a, 60);
    // A tap of this brush covers 49 pixels, a disc of radius 4, so 8 pixels above the start is out
    // of its reach. By x 150 the stroke has grown that wide.
    EXPECT_EQ(At(22, 68), kBlank);
    EXPECT_EQ(At(150, 68), kGreen);
    const auto row = painter.Picture()->Pixels().subspan(60 * 256 + 100, 80);
    EXPECT_THAT(PixelFrame(row.begin(), row.end()), testing::Contains(testing::FieldsAre(0, testing::Lt(255), 0, 255)))
        << "the bristles leave darker streaks";
}

TEST_F(CanvasPainterTest, StrokesAreUploadedOnceAFrameAndSurviveStrayFingers) {
    const auto version = painter.Picture()->Version();
    Down(20, 20);
    Down(200, 100, 1);
    // The second finger has taken over the stroke, so this drag of the first one adds nothing to
    // the two dabs.
    Drag(20, 100);
    EXPECT_EQ(Painted(), 2 * 317);
    // The wild drag still paints as far as the right edge: a dab at 240 with its radius of 10
    // would not reach x 255. The NaN after it does not break the stroke.
    Drag(3e30f, 100, 1);
    Drag(NAN, 0, 1);
    Drag(240, 100, 1);
    EXPECT_EQ(At(255, 100), kGreen);
    EXPECT_EQ(At(255, 111), kBlank);
    EXPECT_EQ(painter.Picture()->Version(), version);
    phone.RunFrames(2);
    EXPECT_EQ(painter.Picture()->Version(), version + 1);
}

TEST_F(CanvasPainterTest, TenStepsCanBeUndoneAndANewStrokeEndsRedo) {
    painter.brushSize = 1;
    for (int i = 0; i < 12; ++i) Down(static_cast<float>(i), 0);
    // Ten steps are kept of the twelve: the tenth undo leaves 2 pixels and the eleventh changes
    // nothing.
    for (const long left : {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 2}) {
        painter.Undo();
        EXPECT_EQ(Painted(), left);
    }
    painter.Redo();
    EXPECT_EQ(At(2, 0), kGreen);
    Down(50, 50);
    painter.Redo();
    EXPECT_EQ(Painted(), 4);
    EXPECT_EQ(At(50, 50), kGreen) << "a redo after a new stroke must not take the stroke away";
}

TEST_F(CanvasPainterTest, TheFillWindsThroughItsRegionButNotThroughDiagonalsOrOtherShades) {
    // The diagonal cuts off the lower left triangle. The wall at x 150 is open at the top and the
    // one at 170 at the bottom, so the fill must go up and then down to reach the right side.
    for (int i = 0; i < 128; ++i) painter.SetPixelSafe(i, 127 - i, kBlack);
    for (int y = 0; y < 120; ++y) {
        painter.SetPixelSafe(150, y, kBlack);
        painter.SetPixelSafe(170, 127 - y, kBlack);
    }
    painter.SetPixelSafe(200, 50, {0, 0, 0, 12 / 255.0f});
    painter.SetPixelSafe(201, 50, {0, 0, 0, 13 / 255.0f});
    const PixelFrame before = Frame();
    painter.SelectFillTool();
    painter.brushOpacity = 0.3f;
    Down(140, 5);
    Drag(5, 5);
    // The triangle stays blank, 127 * 128 / 2 = 8128 pixels: the fill did not slip between
    // diagonal neighbours, and the drag into the triangle did not start another.
    EXPECT_EQ(std::ranges::count(Frame(), kBlank), 127 * 128 / 2);
    EXPECT_EQ(At(200, 50), kGreen);
    EXPECT_EQ(At(201, 50).a, 13);

    Down(140, 5);
    Down(300, 5);
    painter.Undo();
    EXPECT_TRUE(Frame() == before) << "a fill that changes nothing saves no frame";
}

TEST_F(CanvasPainterTest, AnOverlaysDarkLinesAndItsBarsStopTheFill) {
    painter.coloringImage = scenes::AddIcon(paper.object(), "", scenes::Stretched());
    // A square sprite on a paper of 256 x 128 is shown 128 x 128 in the middle, from x 64 to 192,
    // with a bar at each side. Its dark row 8 of 16 covers y 64 to 71.
    painter.coloringImage->sprite = Solid(16, 16, {250, 250, 250, 255});
    for (int x = 0; x < 16; ++x) painter.coloringImage->sprite.texture->SetPixel(x, 8, kInk);
    painter.SelectFillTool();
    Down(128, 10);
    EXPECT_EQ(At(66, 50), kGreen);
    EXPECT_EQ(At(60, 50), kBlank);
    EXPECT_EQ(At(128, 100), kBlank);
    painter.SetColoringImage(Solid(10, 10, kInk));
    EXPECT_FALSE(painter.coloringImage->sprite || painter.coloringImage->IsEnabled())
        << "a printed page takes its place";
}

TEST_F(CanvasPainterTest, AStampIsSqueezedUprightIntoTwiceTheBrushSize) {
    painter.SelectStampTool();
    Down(100, 60);
    painter.stampSprites = {Solid(1, 1, kInk), Solid(80, 40, kRed)};
    std::ranges::fill(painter.stampSprites[1].texture->Pixels().last(80 * 10), Color32{255, 255, 255, 10});
    painter.SetStampFromDropdown(7);
    painter.EnableFillTool();
    Down(100, 60);
    Drag(200, 60);
    // Size 20 gives a square of 40 x 40 around the finger. The top quarter of the sprite is nearly
    // clear and leaves no paint, so y 40 to 69 remain. The total also shows that the press without
    // stamps, the drag and the request for the fill tool painted nothing.
    EXPECT_EQ(Painted(), 40 * 30);
    EXPECT_EQ(At(80, 40), kRed);
    EXPECT_EQ(At(119, 69), kRed);
}

TEST_F(CanvasPainterTest, APageIsCentredAndReplacesTheLastOneButNotWhatCameBefore) {
    painter.brushSize = 1;
    Down(128, 64);
    painter.SetColoringImage(Solid(200, 100, kInk));
    // Four fifths of 256 x 128 are 204.8 x 102.4, cut to 204 x 102. Centred, that leaves 26
    // columns at the left and 13 rows below.
    EXPECT_EQ(Painted(), 204 * 102);
    EXPECT_EQ(At(26, 13), kInk);
    EXPECT_EQ(At(25, 13), kBlank);
    Down(3, 3);
    // The new page goes onto the picture as it was before the first page. The dab at {3, 3} came
    // later and disappears until the undo, while the green at the centre shows through the
    // half-clear red.
    painter.SetColoringImage(Solid(10, 10, {255, 0, 0, 128}));
    EXPECT_EQ(Painted(), 102 * 102);
    EXPECT_EQ(At(128, 64), (Color32{128, 127, 0, 255}));
    painter.Undo();
    EXPECT_EQ(At(3, 3), kGreen);

    painter.whiteBackgroundImage = phone.Add<Image>();
    painter.SetBackground(Solid(1, 1, kRed));
    painter.ClearCanvas();
    EXPECT_FALSE(painter.whiteBackgroundImage->sprite);
    painter.SetColoringImage(Solid(200, 100, kInk));
    painter.SetColoringImage(Solid(10, 10, kBlank));
    EXPECT_EQ(Painted(), 0) << "a clear forgets the old page, and the next page is replaced in its turn";
}

TEST_F(CanvasPainterTest, APrintIsSharedAndAFailedOneLeavesTheEarlierFile) {
    const auto& opener = test::ProvideRecordingOpener(phone);
    const auto file = folder.path / "MyDrawing.png";
    int failures = 0;
    painter.onPrintFailed.Add([&](const std::string&) { ++failures; });
    painter.PrintCanvas();
    phone.RunFrames();
    EXPECT_THAT(opener.opened, testing::ElementsAre(file.string(), "My Drawing", "Print my drawing"));
    const auto earlier = ReadFile(file);

    Down(100, 60);
    {
        // The frame has to run inside this block, so that the saving meets the limit. The limit is
        // lifted at the closing brace, before the file is read back.
        const FullDisk full;
        painter.PrintCanvas();
        phone.RunFrames();
    }
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(phone.Logged("error: Could not save the drawing"));
    EXPECT_EQ(opener.opened.size(), 3U);
    // Writing straight over the old file would have emptied it before the failure.
    EXPECT_EQ(ReadFile(file), earlier);
}

}  // namespace
}  // namespace tk::minigames
