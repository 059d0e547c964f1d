/*
 * Keeps the painter's brush, colour and tool choices in step with the highlights and preview that
 * show them. `StartControls` hooks the dropdowns, clears the picture and records where the colour
 * buttons rest. After that, the selectors only change fields, which the stroke code reads when a
 * finger next touches the picture. Several highlight helpers only switch objects on, so what was
 * lit before has to be hidden first.
 */
#include "minigames/drawing/CanvasPainter.h"

namespace tk::minigames {
namespace {

constexpr int kBlackIndex = 3;

// An index outside the list, such as -1, matches nothing and so hides all the objects.
void ShowOnly(const std::vector<Ref<SceneObject>>& objects, int index) {
    for (int i = 0; i < std::ssize(objects); ++i) SetActive(objects[i], i == index);
}

}  // namespace

void CanvasPainter::StartControls() {
    const auto hook = [this](Dropdown& dropdown, void (CanvasPainter::*choose)(int)) {
        // Removing before adding keeps a repeated setup from making one change of the dropdown
        // call the painter twice.
        dropdown.onValueChanged.Remove(*this);
        dropdown.onValueChanged.Add(*this, choose);
    };
    if (brushDropdown) hook(*brushDropdown, &CanvasPainter::SetBrushFromDropdown);
    if (stampDropdown) {
        hook(*stampDropdown, &CanvasPainter::SetStampFromDropdown);
        // The hook runs only when the value changes, so the stamp already showing has to be
        // applied by hand.
        SetStampFromDropdown(stampDropdown->Value());
    }
    ClearCanvas();
    HideBrushPreview();
    SelectBrushTool();
    SetSelectedColor(kBlackIndex);
    // This has to see the buttons at rest, before any colour is chosen, because later offsets are
    // measured from what it records. It appends, so it fits a single run.
    InitializeColorButtons();
}

void CanvasPainter::SelectBrushTool() {
    SelectTool(nullptr);
    if (brushHighlight) SetBrushToolHighlighter(static_cast<int>(currentBrushType));
}

// `mode` points at one of this painter's own three flags, or is null for the plain brush. Clearing
// all three before setting one leaves at most one tool on.
void CanvasPainter::SelectTool(bool* mode) {
    fillMode = eraserMode = stampMode = false;
    if (mode) {
        *mode = true;
        HideBrushHighlights();
    }
    SetActive(fillHighlight, fillMode);
    SetActive(eraserHighlight, eraserMode);
    SetActive(stampHighlight, stampMode);
}

// Unlike `SelectTool`, this leaves the eraser and stamp flags as they were, so an eraser chosen
// earlier is active again once the fill is switched off.
void CanvasPainter::ToggleFillMode() {
    fillMode = !fillMode;
    if (fillButtonImage) fillButtonImage->sprite = fillMode ? fillSprite : brushSprite;
}

void CanvasPainter::HideBrushHighlights() {
    SetAllActive({brushHighlight, PenHighlight, CryonhHighlight, MarkerHighlight, LedHighlight}, false);
}

// Lights one highlight and hides none, so callers that change brush hide the others first. A type
// without a case, such as `Airbrush`, lights nothing.
void CanvasPainter::SetBrushToolHighlighter(int index) {
    switch (static_cast<BrushType>(index)) {
        case BrushType::Normal: return SetActive(brushHighlight, true);
        case BrushType::CalligraphyBrush: return SetActive(PenHighlight, true);
        case BrushType::Crayon: return SetActive(CryonhHighlight, true);
        case BrushType::Marker:
        case BrushType::NaturalPencil: return SetActive(LedHighlight, true);
        case BrushType::Watercolour: return SetActive(MarkerHighlight, true);
        default: return;
    }
}

void CanvasPainter::HighlightDab() {
    if (currentBrushType == BrushType::Watercolour) return SetActive(LedHighlight, true);
    if (currentBrushType != BrushType::Marker) SetBrushToolHighlighter(static_cast<int>(currentBrushType));
}

// The index is cast unchecked, so the dropdown entries and `BrushesHighlighters` must follow the
// enum: entry 1 selects `CalligraphyBrush`.
void CanvasPainter::SetBrushFromDropdown(int index) {
    currentBrushType = static_cast<BrushType>(index);
    HideBrushHighlights();
    SetActive(fillHighlight, false);
    ShowOnly(BrushesHighlighters, index);
}

void CanvasPainter::SetStampFromDropdown(int index) {
    if (stampSprites.empty()) return;
    // With three sprites, index 7 gives the last and -1 the first. The empty list has to be ruled
    // out before this, since the upper bound would then be -1, below the lower one.
    currentStampSprite = stampSprites[std::clamp(index, 0, static_cast<int>(stampSprites.size()) - 1)];
}

// The index goes straight into `kPalette`, so it must be from 0 to 9.
void CanvasPainter::ChooseColor(int index) {
    brushColor = kPalette[index];
    if (BrushHighLighter) BrushHighLighter->color = brushColor;
    if (BucketHighLighter) BucketHighLighter->color = brushColor;
    SetSelectedColor(index);
    SelectColorButton(index);
}

void CanvasPainter::SetSelectedColor(int index) { ShowOnly(colorHighlights, index); }

void CanvasPainter::InitializeColorButtons() {
    for (const auto& button : colorButtons) {
        // A missing button still gets an entry, which keeps these lists aligned with
        // `colorButtons`.
        colorButtonDefaultPositions.push_back(button ? button->AnchoredPosition() : Vec2{});
        colorButtonDefaultScales.push_back(button ? button->transform().LocalScale() : kOne);
    }
}

void CanvasPainter::SelectColorButton(int index) {
    // The smaller count keeps the loop within the recorded positions, even if buttons were added
    // after they were taken.
    const auto count = std::min(std::ssize(colorButtons), std::ssize(colorButtonDefaultPositions));
    if (index < 0 || index >= count) return;
    for (int i = 0; i < count; ++i) {
        if (!colorButtons[i]) continue;
        const bool chosen = i == index;
        // Measured from the resting position, not the current one, so choosing a colour twice does
        // not shift it twice: a button resting at x 100 goes to 75 with the default offset, and
        // back to 100 when another is chosen.
        colorButtons[i]->SetAnchoredPosition(colorButtonDefaultPositions[i] -
                                             Vec2{chosen ? selectedColorOffset : 0, 0});
        colorButtons[i]->transform().SetLocalScale(colorButtonDefaultScales[i] * (chosen ? selectedColorScale : 1));
    }
}

void CanvasPainter::SetBrushSize(float size) {
    // Far beyond any picture, and small enough for every sum of pixel positions.
    constexpr float kLargest = 10000;
    brushSize = RoundToInt(Clamp(size, -kLargest, kLargest));
    ShowBrushPreview();
}

void CanvasPainter::ShowBrushPreview() {
    if (!brushPreviewImage) return;
    brushPreviewImage->object().SetActive(true);
    brushPreviewImage->rect().SetSizeDelta(Vec2{1, 1} * static_cast<float>(brushSize));
    brushPreviewImage->color = brushColor.WithAlpha(brushOpacity);
    // The earlier countdown has to end first, or it would hide the preview too soon: with a delay
    // of 1 second, changes at 0 and 0.8 seconds hide it at 1.8, not at 1.
    previewRoutine.Stop();
    previewRoutine = StartRoutine(HideBrushPreviewAfterDelay());
}

Routine CanvasPainter::HideBrushPreviewAfterDelay() {
    co_await Seconds(previewHideDelay);
    HideBrushPreview();
}

void CanvasPainter::HideBrushPreview() {
    if (brushPreviewImage) brushPreviewImage->object().SetActive(false);
}

void CanvasPainter::Flip(const Ref<SceneObject>& panel) {
    if (panel) panel->SetActive(!panel->IsActiveSelf());
}

void CanvasPainter::ToggleFullScreenUI() {
    isFullScreenMode = !isFullScreenMode;
    SetActive(uiControlsParent, !isFullScreenMode);
    if (fullScreenButton) fullScreenButton->object().SetActive(true);
}

}  // namespace tk::minigames
