/*
 * Drives the interface with reported touches, keys and text, then checks what the controls do and
 * what the canvas paints. The fixture's input helpers report an event and run frames to let it
 * take effect. Positions count in pixels from the bottom left of a 1280 by 720 screen, so the
 * middle is at 640, 360. Tests of painting call Paint directly and read the triangles that it puts
 * into an Overlay.
 */
#include "platform/ui/Interface.h"

#include "platform/render/Font.h"

#include "scenes/look/Controls.h"
#include "support/Phone.h"

namespace tk::test {
namespace {

using namespace scenes;
using testing::ElementsAre;
using testing::FloatNear;

class UserInterface : public testing::Test {
protected:
    static Vec2 CentreOf(SceneObject& object) { return {object.transform.Position().x, object.transform.Position().y}; }
    void Finger(TouchPhase phase, Vec2 at, int finger = 0) {
        Input::Current().ReportTouch(finger, phase, at);
        phone.RunFrames();
    }
    void Tap(Vec2 at) {
        Finger(TouchPhase::Began, at);
        Finger(TouchPhase::Ended, at);
    }
    void Key(const std::string& key) {
        Input::Current().ReportKey(key, true);
        Input::Current().ReportKey(key, false);
        phone.RunFrames(2);
    }
    void Write(const std::string& text) {
        Input::Current().ReportText(text);
        phone.RunFrames();
    }
    float PaintedArea() {
        Overlay overlay;
        canvas.Get<Canvas>()->Paint(overlay);
        float area = 0;
        // Three vertices make a triangle, whose area is half the cross product of two sides. The
        // absolute value makes the winding irrelevant, and triangles that overlap are counted
        // twice.
        for (auto v = overlay.Vertices().begin(); v != overlay.Vertices().end(); v += 3) {
            const Vec2 a = v[1].position - v[0].position, b = v[2].position - v[0].position;
            area += std::abs(a.x * b.y - a.y * b.x) / 2;
        }
        return area;
    }

    Phone phone;
    // Declared after phone, because it is built in that phone's scene.
    SceneObject& canvas = AddCanvas(phone.scene, "Canvas");
};

TEST_F(UserInterface, AnchoredThingsKeepTheirCornerOnAnyScreenEvenWhileHidden) {
    SceneObject& strip = AddBox(canvas, "Strip", Stretched(20));
    SceneObject& corner = AddBox(strip, "Corner", {kTopRight, {-80, -60}, {100, 100}});
    // The layout scales by the smaller of width / 1280 and height / 720. At 2520 by 1080 that is
    // 1.5, so the corner's centre lies 1.5 * (20 + 80) = 150 from the right edge, at 2370.
    const struct {
        int width, height;
        Vec2 centre;
    } screens[] = {{1280, 720, {1180, 640}}, {960, 720, {885, 660}}, {2520, 1080, {2370, 960}}};
    for (const auto& screen : screens) {
        strip.SetActive(false);
        phone.screen.width = screen.width;
        phone.screen.height = screen.height;
        phone.RunFrames();
        // No frame runs after this, so the place must be right as soon as the strip is shown.
        strip.SetActive(true);
        EXPECT_THAT(CentreOf(corner), IsNear(screen.centre, 0.01f));
    }
}

TEST_F(UserInterface, AClickNeedsPressAndReleaseOnAnUncoveredUsableButton) {
    int clicks = 0;
    Button& button = AddButton(canvas, "Go", "🏁", "Go", {kMiddle, {}, {200, 60}});
    button.onClick.Add([&] { ++clicks; });
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);

    // Three attempts that must not count: a release 80 above the middle of a button 60 high, a tap
    // while it is unusable, and a tap through a veil on a higher canvas.
    Finger(TouchPhase::Began, {640, 360});
    Finger(TouchPhase::Ended, {640, 440});
    button.interactable = false;
    Tap({640, 360});
    EXPECT_TRUE(IsOverControl({640, 360}));
    button.interactable = true;
    SceneObject& veil = AddVeil(AddCanvas(phone.scene, "Above", 1), "Veil");
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);

    veil.SetActive(false);
    // Turned upright, the button covers 610 to 670 across and 260 to 460 up, so y 440 now hits and
    // x 720 misses.
    button.transform().SetLocalEuler({0, 0, 90});
    Tap({640, 440});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(IsOverControl({720, 360}));
}

TEST_F(UserInterface, AnUnusableButtonIsDrawnPaleUnlessItAsksNotToBe) {
    Button& button = AddButton(canvas, "Go", "🏁", "Go", {kMiddle, {}, {200, 60}});
    const auto painted = [&] {
        Overlay overlay;
        canvas.Get<Canvas>()->Paint(overlay);
        std::vector<Color32> colours;
        for (const OverlayVertex& vertex : overlay.Vertices()) colours.push_back(vertex.color);
        return colours;
    };
    const std::vector<Color32> usable = painted();
    button.interactable = false;
    const std::vector<Color32> unusable = painted();
    ASSERT_EQ(unusable.size(), usable.size());
    // Each corner is paler, or, where a picture is drawn, more see-through.
    const Vec3 pale{204, 209, 222};
    int changed = 0;
    for (std::size_t i = 0; i < usable.size(); ++i) {
        const auto far = [&](Color32 c) { return Distance(Vec3{1.0f * c.r, 1.0f * c.g, 1.0f * c.b}, pale); };
        // Unchanged corners skip the check for paleness, but the count after the loop requires
        // that there were none.
        if (unusable[i] == usable[i]) continue;
        ++changed;
        EXPECT_TRUE(unusable[i].a < usable[i].a || far(unusable[i]) < far(usable[i])) << i;
    }
    EXPECT_EQ(changed, std::ssize(usable));
    button.mutedWhenUnusable = false;
    EXPECT_EQ(painted(), usable);
}

TEST_F(UserInterface, AHeldControlIsReleasedByItsOwnFingerEvenOnceHidden) {
    Button& button = AddButton(canvas, "Hold", "🏁", "", {kMiddle, {}, {100, 100}});
    Finger(TouchPhase::Began, {640, 360}, 1);
    // Another finger's tap elsewhere must not let go of what finger 1 holds.
    Tap({10, 10});
    EXPECT_TRUE(button.IsPressed());
    button.object().SetActive(false);
    Finger(TouchPhase::Ended, {640, 360}, 1);
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(UserInterface, ASliderFollowsTheFingerBeyondItsEnds) {
    Slider& slider = AddSlider(canvas, "Size", "", {kMiddle, {}, {400, 64}});
    slider.maxValue = 10;
    std::vector<float> values;
    slider.onValueChanged.Add([&](float value) { values.push_back(value); });
    Finger(TouchPhase::Began, {640, 360});
    // The box ends at x 840. The finger is now far past it and well below, so the value stops at
    // exactly 10.
    Finger(TouchPhase::Moved, {1200, 100});
    // The rail begins after the icon's place, so the middle of the box lies a little before the rail's.
    EXPECT_THAT(values, ElementsAre(FloatNear(5, 0.1f), 10));
}

TEST_F(UserInterface, EveryOptionOfALongDropdownCanBeReached) {
    std::vector<Dropdown::Option> options;
    for (int i = 0; i < 14; ++i) options.push_back({std::to_string(i)});
    Dropdown& dropdown = AddDropdown(canvas, "Pick", options, {kBottomRight, {-150, 40}, {280, 64}});
    // Each pick differs from the one before it, so a value left over from the last round cannot
    // pass.
    for (int i = 13; i >= 0; --i) {
        Tap(CentreOf(dropdown.object()));
        ASSERT_TRUE(dropdown.OpenList());
        const Vec2 row = CentreOf(*dropdown.OpenList()->FindChild(std::to_string(i)));
        // The dropdown sits at the bottom edge, with no room for fourteen rows beneath it, yet
        // each row's centre must be on the screen to be tapped.
        EXPECT_TRUE((Rect{0, 0, 1280, 720}.Contains(row)));
        Tap(row);
        EXPECT_EQ(dropdown.Value(), i);
        EXPECT_FALSE(dropdown.OpenList());
    }

    // Where there is room, a short list drops straight under its dropdown.
    Dropdown& middle = AddDropdown(canvas, "Middle", {{"a"}, {"b"}}, {kMiddle, {0, 200}, {280, 64}});
    Tap(CentreOf(middle.object()));
    ASSERT_TRUE(middle.OpenList());
    for (const char* option : {"a", "b"}) {
        const Vec2 row = CentreOf(*middle.OpenList()->FindChild(option));
        EXPECT_NEAR(row.x, CentreOf(middle.object()).x, 0.5f) << option;
        EXPECT_LT(row.y, CentreOf(middle.object()).y) << option;
    }
}

TEST_F(UserInterface, FieldsEditWholeCharactersAndNeverShowAMaskedText) {
    TextField& name = AddTextField(canvas, "Name", "", "Name", {kMiddle, {0, 100}, {400, 64}});
    TextField& secret = AddTextField(canvas, "Secret", "", "Secret", {kMiddle, {}, {400, 64}});
    secret.masked = true;
    secret.characterLimit = 3;
    std::string submitted;
    secret.onSubmit.Add([&](const std::string& text) { submitted = text; });

    Tap(CentreOf(name.object()));
    Write("Zo🐢ë");
    // Left puts the cursor before the last letter, so Backspace takes the turtle, whose four UTF-8
    // bytes must go as one character.
    Key("Left");
    Key("Backspace");
    Key("Tab");
    // The limit of 3 drops the d. Return submits the real text though the field shows dots, and it
    // ends the editing, so the next text lands nowhere.
    Write("abcd");
    Key("Return");
    Write("ignored");
    EXPECT_EQ(name.Text(), "Zoë");
    EXPECT_EQ(submitted, "abc");
    EXPECT_THAT(Interface::Current().VisibleTexts(), ElementsAre("Zoë", "•••"));

    // With a shift held, Tab goes back a field at a time.
    TextField& town = AddTextField(canvas, "Town", "", "Town", {kMiddle, {0, -100}, {400, 64}});
    Tap(CentreOf(town.object()));
    Input::Current().ReportKey("Left Shift", true);
    Key("Tab");
    Key("Tab");
    Input::Current().ReportKey("Left Shift", false);
    // Two steps back lead from town past secret to name, where the text joins the end although the
    // cursor was last before the ë.
    Write("!");
    EXPECT_EQ(name.Text(), "Zoë!");
    EXPECT_EQ(town.Text(), "");
}

TEST_F(UserInterface, AFilledImageCoversItsShare) {
    Image& image = AddPlate(canvas, "Square", {kMiddle, {}, {100, 100}}, kWhite, 0);
    for (const auto fill : {Image::Fill::Horizontal, Image::Fill::Vertical, Image::Fill::Radial}) {
        // Shares outside 0 to 1 are clamped. The others are multiples of an eighth, at which a
        // radial sweep covers the same share of the square as of the full turn: 0.125 paints 1250
        // of 10000.
        for (const float amount : {-1.0f, 0.125f, 0.5f, 0.875f, 2.0f}) {
            image.fill = fill;
            image.SetFillAmount(amount);
            EXPECT_NEAR(PaintedArea(), 10000 * Clamp01(amount), 1);
        }
    }
}

TEST_F(UserInterface, APlateCoversItsBoxLessItsRoundedCorners) {
    // A radius beyond half the height rounds the ends whole. The corners are drawn as polygons, within 1 %.
    Image& card = AddPlate(canvas, "Card", {kMiddle, {}, {200, 100}}, kWhite, 20);
    for (const float radius : {20, 80}) {
        card.plate.cornerRadius = radius;
        const float rounded = std::min(radius, 50.0f);
        // Rounding takes (4 - pi) * r * r from the four corners together. Radius 20 leaves about
        // 19657, while radius 80 counts as 50 and leaves about 17854.
        EXPECT_NEAR(PaintedArea(), 200 * 100 - (4 - kPi) * rounded * rounded, 200) << radius;
    }
}

TEST_F(UserInterface, APlatesShadowIsDarkestUnderItsFoot) {
    AddPlate(canvas, "Card", {kMiddle, {}, {200, 100}}, kWhite, 20).plate.shadow = 18;
    Overlay overlay;
    canvas.Get<Canvas>()->Paint(overlay);
    // The shade is the only dark paint on a white plate. Lit from above, it is deepest at the plate's foot.
    const OverlayVertex *lowest = nullptr, *highest = nullptr;
    for (const OverlayVertex& v : overlay.Vertices()) {
        // Light vertices belong to the plate and fully clear ones show no shade, so either would
        // spoil the search for the shade's ends.
        if (v.color.r > 128 || v.color.a == 0) continue;
        if (!lowest || v.position.y < lowest->position.y) lowest = &v;
        if (!highest || v.position.y > highest->position.y) highest = &v;
    }
    ASSERT_TRUE(lowest && highest);
    EXPECT_GT(lowest->color.a, 2 * highest->color.a);
}

TEST_F(UserInterface, TextWrapsAtBlanksAndShrinksBeforeItBreaksAWord) {
    const TextStyle style{.size = 30};
    EXPECT_THAT(LayOutText("one two three\nfour", style, {130, 200}).lines, ElementsAre(U"one two", U"three", U"four"));
    const TextLayout shrunk = LayOutText("Basketball", style, {110, 200});
    EXPECT_THAT(shrunk.lines, ElementsAre(U"Basketball"));
    EXPECT_LT(shrunk.size, 30);
    // Sixty letters do not fit on one line even when shrunk, so here the word does break.
    EXPECT_GT(LayOutText(std::string(60, 'm'), style, {110, 200}).lines.size(), 1u);
    // A sequence cut short becomes one replacement character and the z after it survives. The
    // stray continuation byte becomes another.
    EXPECT_EQ(DecodeUtf8("a\xE2\x82z\x80"), U"a\uFFFDz\uFFFD");
}

// Dragging the window's edge asks for text in every size in turn, and each letter must come out whole.
TEST_F(UserInterface, LettersOfEverySizeLieWholeWithinTheTexturesTheyAreDrawnIn) {
    int drawn = 0;
    for (int size = 8; size <= 240; ++size) {
        for (const char32_t letter : std::u32string_view(U"Wgy")) {
            const Sprite sprite = Font::Current().GlyphFor(letter, size).sprite;
            ASSERT_TRUE(sprite);
            EXPECT_GE(sprite.uv.Min().x, 0) << size;
            EXPECT_GE(sprite.uv.Min().y, 0) << size;
            EXPECT_LE(sprite.uv.Max().x, 1) << size;
            EXPECT_LE(sprite.uv.Max().y, 1) << size;
            ++drawn;
        }
    }
    // Sizes 8 to 240 are 233 in number, so this proves that the loops ran in full.
    EXPECT_EQ(drawn, 3 * 233);
}

}  // namespace
}  // namespace tk::test
