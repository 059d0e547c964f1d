/*
 * Adds the desk's brush, eraser, bucket and stamp buttons, the lists of brush and stamp kinds, and
 * the column of crayons. The clicks call the painter's methods, and the painter is given
 * references to the glows, dots and icons made here so that it can show which tool and colour are
 * in use. Several lists are matched by index alone, so tables, icons and highlights must keep the
 * same order. PickUpBrush is the common way back to the brush, whichever control asks for it.
 */
#include "scenes/drawing/DrawingTools.h"

#include "scenes/look/Controls.h"

namespace tk::scenes {

using namespace palette;
using minigames::CanvasPainter;

namespace {

// The position in this table is the index of both the entry in the list of kinds and the icon on
// the brush button, so a new brush needs only a new row.
constexpr std::pair<const char*, const char*> kBrushes[] = {{"Normal", "🖌"},       {"Calligraphy Brush", "🖋"},
                                                            {"Calligraphy Pen", "✒"}, {"Airbrush", "💨"},
                                                            {"Oil Brush", "🎨"},       {"Crayon", "🖍"},
                                                            {"Marker", "🖊"},       {"Natural Pencil", "✏"},
                                                            {"Watercolour", "💧"}};
constexpr std::pair<const char*, const char*> kStamps[] = {{"Star", "⭐"},   {"Heart", "💖"},        {"Fox", "🦊"},
                                                           {"Flower", "🌼"}, {"Butterfly", "🦋"}, {"Car", "🚗"},
                                                           {"Fish", "🐠"},   {"Rainbow", "🌈"}};

std::vector<Dropdown::Option> Options(std::span<const std::pair<const char*, const char*>> table) {
    std::vector<Dropdown::Option> options;
    for (const auto& [name, icon] : table) options.push_back({name, Emoji(icon)});
    return options;
}

/// Like the crayons, the tools spread down the height of a taller screen.
Place ToolPlace(int row, float side = 100) {
    // The distance from the top is a fraction of the height and not a fixed offset. Row 1 is 296
    // down at the reference height and 370 down on a screen 1.25 times as high.
    return {{0, 1 - (182.0f + 114 * row) / Canvas::kReferenceSize.y}, {66, 0}, {side, side}};
}

SceneObject& AddGlow(SceneObject& desk, int row, Color color = kSun) {
    // At 120 against the button's 100, the glow shows as a rim of 10 all round. It is made before
    // the button, which is then laid over it.
    SceneObject& glow = AddPlate(desk, "Glow", ToolPlace(row, 120), color, 34).object();
    glow.SetActive(false);
    return glow;
}

Image& AddPaintDot(Button& tool) {
    Image& dot = AddPlate(tool.object(), "Paint", {kTopRight, {-14, -14}, {32, 32}}, kSnow);
    dot.plate = {.cornerRadius = kRound, .border = 4};
    return dot;
}

void AddBrushTool(SceneObject& desk, CanvasPainter& painter) {
    // All five share the place behind the brush button and differ in colour.
    painter.brushHighlight = AddGlow(desk, 0);
    painter.PenHighlight = AddGlow(desk, 0, kPink);
    painter.CryonhHighlight = AddGlow(desk, 0, kOrange);
    painter.MarkerHighlight = AddGlow(desk, 0, kSky);
    painter.LedHighlight = AddGlow(desk, 0, kLime);

    Button& brush = AddButton(desk, "Brush", "🖌", "Brush", ToolPlace(0), kGrape);
    brush.onClick.Add(painter, [&painter] { PickUpBrush(painter); });
    // The button shows the brush in hand in place of its own picture.
    SceneObject& picture = *brush.object().FindChild("Icon");
    // Only the image is switched off. The object has to stay active, because the icons of the
    // brushes are its children.
    picture.Get<Image>()->SetEnabled(false);
    for (const auto& [name, icon] : kBrushes) {
        painter.BrushesHighlighters.emplace_back(AddIcon(picture, icon, Stretched()).object());
        // True only just after the first icon is added, so the button starts with the normal
        // brush.
        painter.BrushesHighlighters.back()->SetActive(painter.BrushesHighlighters.size() == 1);
    }
    painter.BrushHighLighter = AddPaintDot(brush);

    Dropdown& kinds = AddDropdown(desk, "BrushKind", Options(kBrushes), {kTopLeft, {300, -52}, {320, 76}});
    painter.brushDropdown = kinds;
    kinds.onPress.Add(painter, [&painter] { PickUpBrush(painter); });
    // Later, because the painter puts its highlights out when it hears of the choice.
    kinds.onValueChanged.Add(
        kinds, [&painter](int) { painter.CallAfter("PickUpBrush", 0, [&painter] { PickUpBrush(painter); }); });
}

}  // namespace

void PickUpBrush(CanvasPainter& painter) {
    painter.SelectBrushTool();
    // Comes second, so that the highlight is set whatever SelectBrushTool does to the highlights.
    painter.SetBrushToolHighlighter(0);
}

void AddDrawingTools(SceneObject& desk, CanvasPainter& painter) {
    painter.eraserHighlight = AddGlow(desk, 1);
    painter.fillHighlight = AddGlow(desk, 2);
    painter.stampHighlight = AddGlow(desk, 3);
    AddBrushTool(desk, painter);
    AddButton(desk, "Eraser", "🧽", "Eraser", ToolPlace(1), kGrape)
        .onClick.Add(painter, &CanvasPainter::SelectEraserTool);
    Button& fill = AddButton(desk, "Fill", "🪣", "Fill", ToolPlace(2), kGrape);
    fill.onClick.Add(painter, &CanvasPainter::SelectFillTool);
    painter.BucketHighLighter = AddPaintDot(fill);
    Button& stamp = AddButton(desk, "Stamp", kStamps[0].second, "Stamp", ToolPlace(3), kGrape);
    stamp.onClick.Add(painter, &CanvasPainter::SelectStampTool);

    Dropdown& stamps = AddDropdown(desk, "StampKind", Options(kStamps), {kBottomLeft, {270, 52}, {260, 76}});
    painter.stampDropdown = stamps;
    // Taken from the list itself, so that an index chosen there finds the same stamp in the
    // painter.
    for (const auto& option : stamps.Options()) painter.stampSprites.push_back(option.icon);
    // Opening the list already selects the stamp tool, even if the kind is then left as it was.
    stamps.onPress.Add(painter, &CanvasPainter::SelectStampTool);
    Image& face = *stamp.object().FindChild("Icon")->Get<Image>();
    stamps.onValueChanged.Add(face, [&face, &stamps](int index) { face.sprite = stamps.Options()[index].icon; });
}

void AddCrayons(SceneObject& desk, CanvasPainter& painter) {
    constexpr std::pair<const char*, void (CanvasPainter::*)()> kCrayons[] = {
        {"Green", &CanvasPainter::SetGreen},   {"Red", &CanvasPainter::SetRed},
        {"Blue", &CanvasPainter::SetBlue},     {"Black", &CanvasPainter::SetBlack},
        {"Yellow", &CanvasPainter::SetYellow}, {"White", &CanvasPainter::SetWhite},
        {"Orange", &CanvasPainter::SetOrange}, {"Purple", &CanvasPainter::SetPurple},
        {"Pink", &CanvasPainter::SetPink},     {"Brown", &CanvasPainter::SetBrown}};
    for (int i = 0; i < std::ssize(kCrayons); ++i) {
        // The colour comes from the painter's palette and the action from the table above, so both
        // must list the colours in the same order, or a crayon would paint in another colour than
        // its own.
        const Color wax = CanvasPainter::kPalette[i];
        // Spread down the whole height, so that a taller screen leaves no gap beneath them.
        const float fromTop = (54.0f + 68 * i) / Canvas::kReferenceSize.y;
        SceneObject& crayon = AddBox(desk, kCrayons[i].first, {{1, 1 - fromTop}, {-54, 0}, {104, 66}});
        SceneObject& glow = AddPlate(crayon, "Glow", Stretched(-6, 0, -4, 0), kSun, 24).object();
        // A square on its corner, reaching from about 2 to 50 across the crayon. The wax begins at
        // 26 and covers the right half, which leaves a point.
        AddPlate(crayon, "Tip", {kLeftEdge, {26, 0}, {34, 34}}, wax, 7).transform().SetLocalEuler({0, 0, 45});
        AddPlate(crayon, "Wax", Stretched(26, 10, 2, 10), wax, 8).plate.shadow = 4;
        Image& wrapper = AddPlate(crayon, "Wrapper", Stretched(36, 9, 10, 9), Lerp(wax, kCream, 0.3f), 3);
        wrapper.plate.gloss = 0.3f;
        for (const Vec2 edge : {kLeftEdge, kRightEdge}) {
            // The sign follows the edge: 9 to the right of the left end, where edge.x is 0, and 9
            // to the left of the right end, where it is 1.
            AddPlate(wrapper.object(), "Band", {edge, {(0.5f - edge.x) * 18, 0}, {5, 48}}, kInk.WithAlpha(0.55f), 0);
        }
        AddPlate(wrapper.object(), "Badge", {kMiddle, {}, {24, 24}}, wax, kRound);

        SceneEvent& chosen = MakeButton(crayon).onClick;
        chosen.Add(painter, kCrayons[i].second);
        // A child who takes a crayon means to colour with it.
        chosen.Add(painter, [&painter] {
            // The bucket is not in the test, so a new colour can be poured without picking the
            // tool again.
            if (painter.eraserMode || painter.stampMode) PickUpBrush(painter);
        });
        // Button and glow are added together in each round, so one index fits both lists and the
        // palette.
        painter.colorButtons.emplace_back(RectTransform::Of(crayon));
        painter.colorHighlights.emplace_back(glow);
    }
}

}  // namespace tk::scenes
