/*
 * Written steps such as "press Red" or "touch down 200 580" play the drawing scene, and the
 * results are read from the painter, the scene's objects or a screenshot. A step that can't be
 * done throws, so a plain list of presses already checks that the buttons are in reach. Touches
 * are in screen pixels, while at the usual screen size the picture begins at {140, 104}: a touch
 * at {300, 300} lands on picture pixel {160, 196}. Steps within a test build on the ones before,
 * so their order matters.
 */
#include "minigames/drawing/CanvasPainter.h"
#include "playtest/Playtest.h"
#include "support/Phone.h"

namespace tk::minigames {
namespace {

class DrawingScene : public testing::Test {
protected:
    DrawingScene() {
        game.Run("device Kid Drawing\nwait 0.1");
        painter = game.device().scene.Find<CanvasPainter>();
    }

    // The game keeps its data in this folder, so the folder is declared first and outlives it.
    test::TemporaryFolder folder;
    playtest::Playtest game{{.dataFolder = folder.path}};
    Ref<CanvasPainter> painter;
};

TEST_F(DrawingScene, ThePrintedFileIsTheCanvasTheRightWayUp) {
    game.Run(R"(hidden Notice
                press Pages
                press House
                press Places
                press Night
                press Red
                touch down 200 580
                touch up 200 580
                press Print
                until text "Your picture is saved" 1)");
    const TexturePtr printed = ReadPng(folder.path / "Kid" / "MyDrawing.png");
    ASSERT_TRUE(printed);
    EXPECT_TRUE(std::ranges::equal(printed->Pixels(), painter->Picture()->Pixels()));
    // The touch at {200, 580} is picture pixel {60, 476}. In an upside-down picture of 512 rows
    // the dab would lie around row 36, which the next line expects to be clear.
    EXPECT_TRUE(printed->GetPixel(60, 476) == (Color32{255, 0, 0, 255}));
    // The night background has been chosen by now, so a clear pixel also shows that the background
    // is no part of the print.
    EXPECT_EQ(printed->GetPixel(60, 36).a, 0);
    EXPECT_TRUE(game.Screenshot().GetPixel(200, 580) == (Color32{255, 0, 0, 255}));

    // With its folder gone the device's print fails, and the failure must reach the screen as
    // text.
    std::filesystem::remove_all(folder.path / "Kid");
    game.Run("press Print\nuntil text \"could not be saved\" 1");
}

TEST_F(DrawingScene, WhatEveryToolDoesShowsOnTheScreenAtOnce) {
    // The screen at a point of the paper shows the picture there, or the paper where the picture is clear. The
    // first frame is drawn before any step, so that each step must bring its change to the screen itself.
    const auto picture = [&](int x, int y) { return painter->Picture()->GetPixel(x - 140, y - 104); };
    const Color32 paper = game.Screenshot().GetPixel(300, 300);
    const struct {
        const char* steps;
        int x, y;
    } cases[] = {{"touch down 500 300\ntouch up 500 300", 500, 300},
                 {"press Red\ntouch down 300 300\ntouch up 300 300", 300, 300},
                 {"press Undo", 300, 300},
                 {"press Redo", 300, 300},
                 {"press Stamp\ntouch down 700 300\ntouch up 700 300", 700, 300},
                 {"press Clear", 300, 300},
                 {"press Pages\npress House", 838, 467},
                 {"press Fill\npress Blue\ntouch down 650 345\ntouch up 650 345", 650, 345},
                 {"press Undo", 650, 345},
                 {"press Red\ntouch down 650 345\ntouch up 650 345", 650, 345},
                 {"press Blue\ntouch down 650 345\ntouch up 650 345", 650, 345}};
    // The rows run in turn on one picture: Undo and Redo need the red dab before them, Clear needs
    // it to be back, and the fills need the house. The last row fills a region that is already
    // red.
    for (const auto& c : cases) {
        const Color32 before = picture(c.x, c.y);
        game.Run(c.steps);
        const Color32 now = picture(c.x, c.y);
        // A half-clear pixel would show as a blend of paint and paper, which the comparison with
        // the screen does not work out.
        ASSERT_TRUE(now.a == 0 || now.a == 255) << c.steps;
        // A step that leaves the picture as it was would make the check of the screen prove
        // nothing.
        EXPECT_FALSE(now == before) << c.steps;
        EXPECT_TRUE(game.Screenshot().GetPixel(c.x, c.y) == (now.a ? now : paper)) << c.steps;
    }
}

TEST_F(DrawingScene, EachCrayonPaintsTheColourOfItsName) {
    const struct {
        const char* crayon;
        Color looks;
    } cases[] = {{"Green", {0, 1, 0}},       {"Red", {1, 0, 0}},          {"Blue", {0, 0, 1}},
                 {"Black", {0, 0, 0}},       {"Yellow", {1, 0.9f, 0}},    {"White", {1, 1, 1}},
                 {"Orange", {1, 0.5f, 0}},   {"Purple", {0.6f, 0, 0.8f}}, {"Pink", {1, 0.4f, 0.7f}},
                 {"Brown", {0.5f, 0.25f, 0}}};
    // On the night sky, so that a crayon that paints nothing shows too.
    game.Run("press Places\npress Night");
    // The place in the table gives the x of the touch: 200 for Green, 260 for Red, 740 for Brown.
    // The row must come in by reference, as the address of a copy would give no index.
    const auto at = [&](const auto& c) { return 200 + 60 * static_cast<int>(&c - cases); };
    for (const auto& c : cases)
        game.Run(fmt::format("press {0}\ntouch down {1} 300\ntouch up {1} 300", c.crayon, at(c)));
    const Texture screen = game.Screenshot();
    for (const auto& c : cases) {
        const Color painted = ToColor(screen.GetPixel(at(c), 300));
        // The largest of the three differences is tested, so one wrong channel is enough to fail.
        EXPECT_LT(std::max({std::abs(painted.r - c.looks.r), std::abs(painted.g - c.looks.g),
                            std::abs(painted.b - c.looks.b)}),
                  0.1f)
            << c.crayon;
    }
}

TEST_F(DrawingScene, EveryPageHasClosedShapesToFill) {
    for (const std::string page : {"Kart", "Fish", "Butterfly", "House"}) {
        game.Run("press Clear\npress Pages\npress " + page);
        // A cleared picture is transparent and not white, so the white counted here came with the
        // page.
        const auto paperWhite = [&] { return std::ranges::count(painter->Picture()->Pixels(), ToColor32(kWhite)); };
        const auto before = paperWhite();
        game.Run("press Fill\ntouch down 650 345\ntouch up 650 345");
        // The upper limit catches a fill that leaks out of its shape and takes a third of the
        // white or more. The lower one catches a touch that lands on a line or fills nearly
        // nothing.
        EXPECT_THAT(before - paperWhite(), testing::AllOf(testing::Gt(100), testing::Lt(before / 3))) << page;
    }
}

TEST_F(DrawingScene, TheChosenCrayonSlidesOutAndToolsLightUpInTurn) {
    // The buttons share one x at rest, so that of a single button serves for all ten.
    const float rest = painter->colorButtons[1]->AnchoredPosition().x;
    game.Run("press Blue");
    // The buttons are numbered 0 to 9, so 10 names none of them and must leave Blue chosen.
    painter->SelectColorButton(10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(painter->colorButtons[i]->AnchoredPosition().x, i == 2 ? rest - 25 : rest);
        EXPECT_EQ(painter->colorButtons[i]->transform().LocalScale().x, i == 2 ? 1.08f : 1);
        EXPECT_EQ(painter->colorHighlights[i]->IsActive(), i == 2);
    }
    EXPECT_EQ(painter->BucketHighLighter->color, (Color{0, 0, 1}));

    const std::pair<const char*, const char*> steps[] = {{"press Eraser", "E"},
                                                         {"press Fill", "F"},
                                                         {"press Stamp", "S"},
                                                         {"choose BrushKind Crayon", "BC"},
                                                         {"press Fill", "F"}};
    for (const auto& [step, expected] : steps) {
        game.Run(step);
        std::string lit;
        // append takes a count here, so a lit highlight adds its letter once and a dark one adds
        // nothing. Comparing the whole string also shows that the tool before went dark.
        lit.append(painter->brushHighlight->IsActive(), 'B').append(painter->CryonhHighlight->IsActive(), 'C');
        lit.append(painter->eraserHighlight->IsActive(), 'E').append(painter->fillHighlight->IsActive(), 'F');
        lit.append(painter->stampHighlight->IsActive(), 'S');
        EXPECT_EQ(lit, expected) << step;
    }
}

TEST_F(DrawingScene, ThePreviewShowsUntilASecondAfterTheLastChangeOfSize) {
    const SceneObject& preview = painter->brushPreviewImage->object();
    EXPECT_FALSE(preview.IsActive());
    game.Run("press Red\npress Size\nwait 0.8");
    EXPECT_GT(painter->brushSize, 20);
    EXPECT_EQ(painter->brushPreviewImage->color, (Color{1, 0, 0, 1})) << "the preview shows the paint in hand";
    // This change starts the second anew. After the next wait 1.6 seconds have passed since the
    // first change but 0.8 since this one, so the preview is still there; 0.3 more make 1.1 and it
    // is gone. The size of 12.5 is shown as 12.
    painter->SetBrushSize(12.5f);
    game.Run("wait 0.8");
    EXPECT_TRUE(preview.IsActive());
    EXPECT_EQ(painter->brushPreviewImage->rect().Size(), (Vec2{12, 12}));
    game.Run("wait 0.3");
    EXPECT_FALSE(preview.IsActive());
}

TEST_F(DrawingScene, TheSeeThroughSliderPalesThePaintAsFarAsItIsSlid) {
    game.Run("press More");
    const Slider& slider = *game.device().scene.FindByName("Opacity")->Get<Slider>();
    // The slider is measured while its panel is open, and the corners are used again in each round
    // below, when the panel has been reopened.
    const auto corners = RectTransform::Of(slider.object()).WorldCorners();
    game.Run("press Close\npress Red");
    float paler = 1;
    for (const float along : {0.85f, 0.5f, 0.15f}) {
        // The point lies on the line between two opposite corners, so 0.85 is near the right end
        // and 0.15 near the left.
        const Vec3 at = Lerp(corners[0], corners[2], along);
        game.Run(fmt::format("press Clear\npress More\ntouch down {0} {1}\ntouch up {0} {1}\npress Close",
                             RoundToInt(at.x), RoundToInt(at.y)));
        // Each value is compared with the one before it and then takes its place, so the values
        // must fall from round to round, beginning below 1.
        EXPECT_LT(slider.Value(), std::exchange(paler, slider.Value())) << along;
        game.Run("touch down 300 300\ntouch up 300 300");
        // On white paper the red paint keeps its red and lets the paper through in the other two channels.
        const auto paper = static_cast<float>(RoundToInt(255 * (1 - slider.Value())));
        // A slider at 0.6 gives 255 * 0.4 = 102 for green and blue, with 3 allowed either way. The
        // round began with Clear, so no stronger red lies beneath.
        EXPECT_THAT(painter->Picture()->GetPixel(160, 196),
                    testing::FieldsAre(255, testing::AllOf(testing::Ge(paper - 3), testing::Le(paper + 3)),
                                       testing::AllOf(testing::Ge(paper - 3), testing::Le(paper + 3)), 255))
            << along;
    }
}

/// Where an object of a screen canvas lies on the screen.
Rect OnScreen(SceneObject& object) {
    // Corners 0 and 2 are the lower left and the upper right, which is enough for an upright
    // rectangle.
    const auto corners = RectTransform::Of(object).WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

TEST_F(DrawingScene, EachPanelWearsItsTitleOverItsMiddleAndItsCloseButtonOnItsCorner) {
    for (const char* panel : {"More", "Pages", "Places"}) {
        game.Run(fmt::format("press {}\nwait 0.5", panel));
        SceneObject* card = nullptr;
        // The name does not tell the panels' cards apart, so the active one is taken. Closing the
        // panel at the end of the round keeps it from being found in the next.
        for (const auto& object : game.device().scene.Objects()) {
            if (object->name == "Card" && object->IsActive()) card = object.get();
        }
        ASSERT_NE(card, nullptr) << panel;
        const Rect shown = OnScreen(*card);
        const Vec2 title = OnScreen(*card->FindChild("Title")).Center();
        EXPECT_NEAR(title.x, shown.Center().x, 1) << panel;
        EXPECT_NEAR(title.y, shown.Max().y, 1) << panel << ": the title sits on the card's upper edge";
        // The button overlaps the corner, but most of it lies on the card.
        const Vec2 close = OnScreen(*card->FindChild("Close")).Center();
        EXPECT_TRUE(shown.Contains(close)) << panel;
        // With the check above, this puts the button's centre inside the card and less than 40
        // pixels from its right and upper edges.
        EXPECT_LT(shown.Max().x - close.x, 40) << panel;
        EXPECT_LT(shown.Max().y - close.y, 40) << panel;
        game.Run("press Close");
    }
}

TEST_F(DrawingScene, AButtonSquashesUnderTheFingerAndWobblesBackWhenLetGo) {
    SceneObject& undo = *game.device().scene.FindByName("Undo");
    const Vec2 middle = OnScreen(undo).Center();
    // As a reference this follows the scale through all the steps below.
    const Vec2& drawn = RectTransform::Of(undo).drawnScale;
    game.Run(fmt::format("touch down {} {}", RoundToInt(middle.x), RoundToInt(middle.y)));
    EXPECT_LT(drawn.y, 0.95f);
    game.Run(fmt::format("touch up {} {}", RoundToInt(middle.x), RoundToInt(middle.y)));
    float tallest = 0;
    // The scale is sampled in each of 30 frames because the overshoot is over by the end of the
    // loop, where it must be back at exactly 1.
    for (int frame = 0; frame < 30; ++frame, game.Step()) tallest = std::max(tallest, drawn.y);
    EXPECT_GT(tallest, 1.03f) << "it overshoots on the way back";
    EXPECT_EQ(drawn, (Vec2{1, 1}));
}

TEST(DrawingLayout, OnAFourByThreeScreenThePaperGrowsTallerAndEverythingKeepsItsShapeAndStaysInReach) {
    playtest::Playtest game{{.width = 960, .height = 720}};
    game.Run("device Kid Drawing\nwait 0.1");
    const CanvasPainter& painter = *game.device().scene.Find<CanvasPainter>();
    const TexturePtr& picture = painter.Picture();
    EXPECT_EQ(picture->Width(), 1000);
    EXPECT_EQ(picture->Height(), 752);
    // The tools stand one under another, apart.
    float above = 720;
    for (const char* tool : {"Brush", "Eraser", "Fill", "Stamp"}) {
        const auto corners = RectTransform::Of(*game.device().scene.FindByName(tool)).WorldCorners();
        // `above` is the top of the screen at first and then the lower edge of the tool before, so
        // each tool must begin more than 4 below it.
        EXPECT_LT(corners[1].y, above - 4) << tool << " keeps clear of the tool above";
        above = corners[0].y;
    }

    // A background keeps its shape, and its sky goes on above it.
    const Image& background = *painter.whiteBackgroundImage;
    const Image& sky = *game.device().scene.FindByName("Sky")->Get<Image>();
    game.Run("press Places\npress Night\nwait 0.1");
    // The picture is 752 high and the background stays at 512, which leaves 240 for the sky.
    EXPECT_EQ(RectTransform::Of(background.object()).Size(), (Vec2{1000, 512}));
    const Texture& night = *background.sprite.texture;
    // Row 0 is at the bottom, so this is the top left pixel of the night, whose colour the sky
    // must carry on.
    EXPECT_EQ(ToColor32(sky.color), night.GetPixel(0, night.Height() - 1));
    game.Run("press Clear\nwait 0.1");
    EXPECT_EQ(sky.color, background.color);

    // Each press throws if the button can't be reached, so this list and the last one are checks
    // in themselves.
    game.Run(R"(press Green
                press Brown
                press Undo
                press FullScreen)");
    for (const char* hidden : {"Undo", "Brush", "Red", "Home"}) {
        EXPECT_THROW(game.Run(fmt::format("press {}", hidden)), playtest::StepFailure)
            << "full screen shows " << hidden;
    }
    // Swap turns filling on and then off again, and the picture on the button must follow the
    // mode.
    for (const bool filling : {true, false}) {
        game.Run("press Swap");
        EXPECT_EQ(painter.fillMode, filling);
        EXPECT_TRUE(painter.fillButtonImage->sprite == (filling ? painter.fillSprite : painter.brushSprite));
    }
    // Full screen has to be left first, since Home, pressed at the end, was out of reach in it.
    game.Run(R"(press FullScreen
                press Stamp
                press More
                press Close
                press Places
                press Night
                press Home)");
}

}  // namespace
}  // namespace tk::minigames
