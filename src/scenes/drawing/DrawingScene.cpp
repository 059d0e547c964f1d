#include "scenes/drawing/DrawingScene.h"

#include "platform/audio/AudioSource.h"
#include "race/helpers/Delays.h"
#include "scenes/drawing/DrawingTools.h"
#include "scenes/look/Controls.h"

namespace tk::scenes {

using namespace palette;
using minigames::CanvasPainter;

namespace {

/// At 16:9; a taller screen gives the paper all of its extra height.
constexpr Vec2 kPaperSize{1000, 512};
constexpr float kFullScreenZoom = 1.25f;

/// As wide as the reference screen and as high as this one, so that the rows of tools hug the paper.
void MakeColumn(SceneObject& object, float width, float heightBeyond = 0) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors({0.5f, 0}, {0.5f, 1});
    rect.SetSizeDelta({width, heightBeyond});
}

/// Carries the top edge of the background picture, which stands on the foot of the paper, on up to the paper's top,
/// so that a paper taller than the picture shows it unstretched.
class SkyAbove : public Component {
public:
    Ref<Image> picture;

private:
    void LateUpdate() override {
        const Sprite& shown = picture->sprite;
        object().Get<Image>()->color =
            shown ? ToColor(shown.texture->GetPixel(0, shown.texture->Height() - 1)) : picture->color;
    }
};

/// Lets the paper answer a finger with the sound of the tool in hand.
class ToolSounds : public Component, public PointerHandler {
    void OnPointerDown(const PointerEvent&) override {
        const CanvasPainter& painter = *object().Get<CanvasPainter>();
        if (painter.stampMode || painter.fillMode)
            PlayClip(AudioClip::Load(painter.stampMode ? "sounds/pop" : "sounds/splat"));
    }
};

CanvasPainter& AddPaper(SceneObject& canvas) {
    Image& sheet = AddPlate(canvas, "Sheet", {}, kSnow, 8);
    MakeColumn(sheet.object(), kPaperSize.x + 10, kPaperSize.y + 10 - Canvas::kReferenceSize.y);
    sheet.plate.shadow = 8;
    Image& sky = AddPlate(sheet.object(), "Sky", Stretched(5), kSnow, 0);
    Image& background =
        AddPlate(sheet.object(), "Background", {kBottom, {0, 5 + kPaperSize.y / 2}, kPaperSize}, kSnow, 0);
    sky.object().Add<SkyAbove>().picture = background;
    RawImage& paper = AddRawImage(sheet.object(), "Paper", Stretched(5));
    auto& painter = paper.object().Add<CanvasPainter>();
    paper.object().Add<ToolSounds>();
    painter.drawingImage = paper;
    painter.whiteBackgroundImage = background;
    painter.brushPreviewImage = AddPlate(sheet.object(), "Preview", {}, kSnow, kRound);
    painter.brushPreviewImage->plate.shadow = 4;
    return painter;
}

Place TopRow(int column) { return {kTopLeft, {626.0f + 115 * column, -52}, {106, 92}}; }

void AddPictureButtons(SceneObject& desk, CanvasPainter& painter) {
    AddButton(desk, "Undo", "↩", "Undo", TopRow(0), kOrange).onClick.Add(painter, &CanvasPainter::Undo);
    AddButton(desk, "Redo", "↪", "Redo", TopRow(1), kOrange).onClick.Add(painter, &CanvasPainter::Redo);
    AddButton(desk, "Clear", "🧹", "Clear", TopRow(2), kTomato).onClick.Add(painter, &CanvasPainter::ClearCanvas);
    AddButton(desk, "Print", "🖨", "Print", TopRow(3), kLeaf).onClick.Add(painter, &CanvasPainter::PrintCanvas);
}

/// In full screen the paper grows, and one button that swaps brush and bucket is all that is left of the tools.
void AddFullScreenSwitch(SceneObject& desk, CanvasPainter& painter) {
    Button& swap = AddButton(desk, "Swap", "🖌", "Swap", TopRow(3), kGrape);
    swap.object().SetActive(false);
    painter.fillButtonImage = swap.object().FindChild("Icon")->Get<Image>();
    painter.fillSprite = Emoji("🪣");
    painter.brushSprite = Emoji("🖌");
    swap.onClick.Add(painter, [&painter] {
        painter.ToggleFillMode();
        painter.fillMode ? painter.SelectFillTool() : PickUpBrush(painter);
    });

    painter.fullScreenButton = AddButton(desk, "FullScreen", "🔍", "Big", TopRow(4), kOcean);
    painter.fullScreenButton->onClick.Add(painter, [&painter, &swap] {
        painter.ToggleFullScreenUI();
        const bool big = painter.IsFullScreen();
        painter.transform().Parent()->SetLocalScale(kOne * (big ? kFullScreenZoom : 1));
        painter.fullScreenButton->object().GetInChildren<Label>()->text = big ? "Tools" : "Big";
        painter.fillButtonImage->sprite = painter.fillMode ? painter.fillSprite : painter.brushSprite;
        swap.object().SetActive(big);
    });
}

Event<const std::string&>::Handler AddNotice(SceneObject& canvas, const char* icon, std::string opening, Color accent) {
    const Ref label = AddMessage(canvas, "Notice", icon, "", {kMiddle, {0, -180}, {920, 124}}, accent);
    label->style.shrinksToFit = false;  // The path has no blanks; it is broken rather than shrunk out of sight.
    const Ref card = *label->object().Parent();
    card->SetActive(false);
    card->Add<race::DisableAfterTime>().DisableTime = 8;
    return [=](const std::string& detail) {
        label->text = opening + detail;
        card->SetActive(true);
    };
}

}  // namespace

void BuildDrawing(Scene& scene) {
    SceneObject& canvas = AddCanvas(scene, "Hud");
    AddPlate(canvas, "Table", Stretched(), Lighter(kSky, 0.35f), 0).plate.gloss = 0.35f;
    CanvasPainter& painter = AddPaper(canvas);

    painter.uiControlsParent = AddBox(canvas, "Controls");
    AddHomeButton(*painter.uiControlsParent);
    SceneObject& desk = AddBox(*painter.uiControlsParent, "Desk");
    MakeColumn(desk, Canvas::kReferenceSize.x);
    AddDrawingTools(desk, painter);
    AddCrayons(desk, painter);
    AddPictureButtons(desk, painter);
    SceneObject& alwaysShown = AddBox(canvas, "AlwaysShown");
    MakeColumn(alwaysShown, Canvas::kReferenceSize.x);
    AddFullScreenSwitch(alwaysShown, painter);
    painter.onPrintNotShared.Add(AddNotice(canvas, "💾", "Your picture is saved in\n", kLeaf));
    painter.onPrintFailed.Add(AddNotice(canvas, "😟", "Your picture could not be saved. Ask a grown-up:\n", kTomato));
    AddDrawingPanels(desk, canvas, painter);

    // The painter starts with green paint but with the black crayon lit.
    painter.CallAfter("SetGreen", 0, &CanvasPainter::SetGreen);
}

}  // namespace tk::scenes
