#pragma once

#include <optional>
#include <string>
#include <vector>

#include "minigames/drawing/Dabs.h"
#include "minigames/drawing/History.h"
#include "platform/ui/Dropdown.h"

namespace tk::minigames {

/// Lets a finger paint on the raw image that it sits on, with brushes, an eraser, a bucket and stamps. Any scene
/// reference but `drawingImage` may be left out.
class CanvasPainter : public Component, public PointerHandler {
public:
    /// In the order of the brush dropdown.
    enum class BrushType {
        Normal,
        CalligraphyBrush,
        CalligraphyPen,
        Airbrush,
        OilBrush,
        Crayon,
        Marker,
        NaturalPencil,
        Watercolour
    };
    static constexpr Color kPalette[] = {
        {0, 1, 0}, {1, 0, 0},    {0, 0, 1},       {0, 0, 0},       {1, 0.92156863f, 0.015686275f},
        {1, 1, 1}, {1, 0.5f, 0}, {0.6f, 0, 0.8f}, {1, 0.4f, 0.7f}, {0.5f, 0.25f, 0}};

    // The brush. Brush mode is all three modes off; a stamp wins over the fill, and the fill over the eraser.
    Color brushColor{0, 1, 0, 1};
    int brushSize = 20;  ///< pixels
    float brushOpacity = 1;
    BrushType currentBrushType = BrushType::Normal;
    bool eraserMode = false, fillMode = false, stampMode = false;

    // The picture.
    Ref<RawImage> drawingImage;  ///< Its pivot is its centre. Its size at the start is the picture's, a unit a pixel.
    Color canvasColor = kWhite;  ///< What the solid brushes fade toward.
    int maxUndoSteps = 10;
    float colorTolerance = 0.05f;      ///< How far a channel may differ for the fill to spread.
    float coloringStampScale = 0.8f;   ///< The share of the picture that a colouring page may take.
    float lineBlockThreshold = 0.85f;  ///< Overlay pixels darker than this stop the fill.
    Ref<Image> whiteBackgroundImage;   ///< Behind the picture, and never part of it.
    Ref<Image> coloringImage;          ///< An optional page laid over the picture.
    std::vector<Sprite> stampSprites;
    Sprite currentStampSprite;

    // The controls.
    Ref<SceneObject> uiControlsParent, morePanel, ColoringPanel, BackGroundPanel;
    Ref<Button> fullScreenButton;
    Ref<Dropdown> brushDropdown, stampDropdown;
    Ref<Image> fillButtonImage;
    Sprite fillSprite, brushSprite;
    Ref<Image> brushPreviewImage;
    float previewHideDelay = 1;                    ///< seconds
    std::vector<Ref<RectTransform>> colorButtons;  ///< In the palette's order, like `colorHighlights`.
    float selectedColorOffset = 25, selectedColorScale = 1.08f;

    // What shows the choices made.
    std::vector<Ref<SceneObject>> colorHighlights, BrushesHighlighters;
    Ref<Image> BrushHighLighter, BucketHighLighter;  ///< Tinted with the chosen colour.
    Ref<SceneObject> brushHighlight, PenHighlight, CryonhHighlight, MarkerHighlight, LedHighlight;
    Ref<SceneObject> fillHighlight, eraserHighlight, stampHighlight;
    /// What the user must be told about a print: that it failed, or where the file is when nothing can share it.
    Event<const std::string&> onPrintFailed, onPrintNotShared;

    /// Null until the start.
    const TexturePtr& Picture() const { return texture; }
    bool IsFullScreen() const { return isFullScreenMode; }

    // Painting, in pixels of the picture.
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    /// Adds the pixel under the pointer to the stroke.
    void Draw(const PointerEvent& event);
    void DrawLine(Vec2 from, Vec2 to);
    void DrawCircle(int x, int y);
    void SetPixelSafe(int x, int y, Color color) { Edit().Set(x, y, color); }
    void BlendPixel(int x, int y, Color color) { Edit().Blend(x, y, color); }

    // The whole picture.
    void SaveUndoState() { history.Save(Pixels(), maxUndoSteps); }
    void Undo();
    void Redo();
    void ClearCanvas();
    /// Prints a page into the picture. It replaces an earlier page, along with whatever was painted since that one.
    void SetColoringImage(const Sprite& sprite);
    void SetBackground(const Sprite& sprite);
    /// Saves "MyDrawing.png" in the data folder at the end of the frame, and offers it for printing.
    void PrintCanvas() { StartRoutine(PrintCanvasRoutine()); }

    // Tools and brushes.
    void SelectBrushTool();
    void SelectEraserTool() { SelectTool(&eraserMode); }
    void SelectFillTool() { SelectTool(&fillMode); }
    void SelectStampTool() { SelectTool(&stampMode); }
    void ToggleFillMode();
    void EnableFillTool() { fillMode = true; }
    void EnableBrushTool() { fillMode = false; }
    void SetBrushFromDropdown(int index);
    void SetBrushToolHighlighter(int index);
    void SetStampFromDropdown(int index);
    void SetBrushSize(float size);
    void SetOpacity(float opacity) { brushOpacity = opacity; }

    // Colours.
    void SetGreen() { ChooseColor(0); }
    void SetRed() { ChooseColor(1); }
    void SetBlue() { ChooseColor(2); }
    void SetBlack() { ChooseColor(3); }
    void SetYellow() { ChooseColor(4); }
    void SetWhite() { ChooseColor(5); }
    void SetOrange() { ChooseColor(6); }
    void SetPurple() { ChooseColor(7); }
    void SetPink() { ChooseColor(8); }
    void SetBrown() { ChooseColor(9); }
    void SetColor(Color color) { brushColor = color; }
    void SelectColorButton(int index);

    // Panels.
    void ToggleMorePanel() { Flip(morePanel); }
    void ToggleColoringPanel() { Flip(ColoringPanel); }
    void ToggleBackGroundPanel() { Flip(BackGroundPanel); }
    void OpenMorePanel() { SetActive(morePanel, true); }
    void CloseMorePanel() { SetActive(morePanel, false); }
    void ToggleFullScreenUI();

private:
    // CanvasStrokes.cpp
    void Start() override;
    void LateUpdate() override;
    Raster Pixels() const;
    /// The pixels, which are then uploaded at the end of the frame.
    Raster Edit();
    void Upload();
    std::optional<Pixel> PixelUnder(const PointerEvent& event) const;

    // CanvasPictures.cpp
    void PlaceStamp(const PointerEvent& event);
    void FillAtPoint(const PointerEvent& event);
    bool IsLinePixel(int x, int y, const Mat4& toOverlay) const;
    static Rect GetDisplayedSpriteRect(const Image& image);
    void StampColoringImageInCenter(const Sprite& sprite);
    void RemoveOverlay();
    Routine PrintCanvasRoutine();

    // CanvasControls.cpp
    void StartControls();
    void SelectTool(bool* mode);
    void HideBrushHighlights();
    void HighlightDab();
    void ChooseColor(int index);
    void SetSelectedColor(int index);
    void InitializeColorButtons();
    void ShowBrushPreview();
    void HideBrushPreview();
    Routine HideBrushPreviewAfterDelay();
    static void Flip(const Ref<SceneObject>& panel);

    TexturePtr texture;
    Ref<RectTransform> rectTransform;
    History history;
    bool textureDirty = false;
    PixelFrame canvasBeforeColoringStamp;
    bool hasColoringStamp = false;

    int strokeFinger = 0;
    Vec2 lastPos;
    bool hasLastPos = false;
    int strokeStepIndex = 0;
    float lastOilSpeed = 1;
    Vec2 currentStrokeDirection{1, 0}, smoothedStrokeDirection{1, 0};

    std::vector<Vec2> colorButtonDefaultPositions;
    std::vector<Vec3> colorButtonDefaultScales;
    RoutineHandle previewRoutine;
    bool isFullScreenMode = false;
};

}  // namespace tk::minigames
