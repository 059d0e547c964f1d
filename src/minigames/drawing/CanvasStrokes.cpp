/*
 * Turns presses and drags into dabs. A press resets the stroke and goes to the fill, the stamp or
 * `Draw`; each later drag of the same finger joins its pixel to the last one through `DrawLine`,
 * which spaces out calls to `DrawCircle`, where the brush is picked. Dabs only mark the texture
 * dirty, and `LateUpdate` uploads it once for all the dabs of a frame. Until `Start` has made the
 * texture, pointers are ignored.
 */
#include "minigames/drawing/CanvasPainter.h"

namespace tk::minigames {
namespace {

/// A pointer further out than this, in pixels, counts as being this far out.
constexpr float kFurthest = 1e6f;
/// No dab reaches further from its centre than this many brush sizes, but for the few pixels of the smallest oil dab.
constexpr float kLongestReach = 2;

/// Narrows the shares `low` to `high` of a segment to where one of its coordinates lies between `min` and `max`.
void Clip(float from, float to, float min, float max, float& low, float& high) {
    // A segment that does not move along this axis is either wholly inside or wholly outside, and
    // dividing by its length would be dividing by zero. A `high` of -1 empties the range, since
    // `low` starts at 0 and only grows.
    if (from == to) {
        if (from < min || from > max) high = -1;
        return;
    }
    // From -10 to 30 with bounds 0 and 20, the shares are 0.25 and 0.75. Taking the smaller and
    // larger of the two makes it work for segments that run backwards as well.
    const float atMin = (min - from) / (to - from), atMax = (max - from) / (to - from);
    low = std::max(low, std::min(atMin, atMax));
    high = std::min(high, std::max(atMin, atMax));
}

}  // namespace

void CanvasPainter::Start() {
    rectTransform = drawingImage->rect();
    texture = std::make_shared<Texture>(RoundToInt(rectTransform->Size().x), RoundToInt(rectTransform->Size().y));
    drawingImage->texture = texture;
    // Has to come after the texture is made, because clearing the canvas does nothing without one.
    StartControls();
}

void CanvasPainter::LateUpdate() {
    if (textureDirty) Upload();
}

Raster CanvasPainter::Pixels() const {
    return texture ? Raster{texture->Width(), texture->Height(), texture->Pixels()} : Raster{};
}

Raster CanvasPainter::Edit() {
    textureDirty = true;
    return Pixels();
}

void CanvasPainter::Upload() {
    // Resetting the flag here lets a direct upload also cover dabs still waiting, without a second
    // upload at the end of the frame.
    textureDirty = false;
    if (texture) texture->Apply();
}

std::optional<Pixel> CanvasPainter::PixelUnder(const PointerEvent& event) const {
    if (!texture) return std::nullopt;
    const auto local = rectTransform->ScreenToLocal(event.position);
    if (!local || !IsFinite(*local)) return std::nullopt;
    const auto place = [](float offset, float units, float pixels) {
        // Offsets count from the centre, hence the half: on a picture 200 units and 200 pixels
        // wide, -50 becomes pixel 50. Clamping comes before rounding so that the result fits an
        // int. It may still lie outside the picture, which lets strokes cross the edge.
        return RoundToInt(Clamp((offset / units + 0.5f) * pixels, -kFurthest, kFurthest));
    };
    return Pixel{place(local->x, rectTransform->Size().x, texture->Size().x),
                 place(local->y, rectTransform->Size().y, texture->Size().y)};
}

void CanvasPainter::OnPointerDown(const PointerEvent& event) {
    if (!texture) return;
    // The newest finger takes over, so that no line is ever drawn from one finger to another.
    strokeFinger = event.fingerId;
    hasLastPos = false;
    strokeStepIndex = 0;
    lastOilSpeed = 1;
    smoothedStrokeDirection = {1, 0};
    // The fill saves its own undo state once it knows that it will paint, so it leaves before the
    // save below. That save happens once a press, so a whole stroke is undone in one step.
    if (fillMode && !stampMode) return FillAtPoint(event);
    SaveUndoState();
    stampMode ? PlaceStamp(event) : Draw(event);
}

void CanvasPainter::OnDrag(const PointerEvent& event) {
    if (event.fingerId == strokeFinger && !fillMode && !stampMode) Draw(event);
}

void CanvasPainter::Draw(const PointerEvent& event) {
    const auto pixel = PixelUnder(event);
    if (!pixel) return;
    const Vec2 position{static_cast<float>(pixel->x), static_cast<float>(pixel->y)};
    hasLastPos ? DrawLine(lastPos, position) : DrawCircle(pixel->x, pixel->y);
    lastPos = position;
    hasLastPos = true;
}

void CanvasPainter::DrawLine(Vec2 from, Vec2 to) {
    const float length = Distance(from, to);
    // Written as a negated range so that a NaN length is refused too. Two clamped pointers are at
    // most about 2.83 million pixels apart, well under the limit. A zero length has no direction
    // to normalise.
    if (!texture || !(length > 0 && length < 4 * kFurthest)) return;
    lastOilSpeed = length;
    // Turns about a third of the way toward the new direction, which softens jitter: from (1, 0)
    // toward (0, 1) it gives about (0.88, 0.47). Even a full reversal leaves a vector that can be
    // normalised.
    smoothedStrokeDirection = Normalized(Lerp(smoothedStrokeDirection, Normalized(to - from), 0.35f));
    currentStrokeDirection = smoothedStrokeDirection;

    // Dabs lie at most 2 pixels apart, or 4 for oil: a length of 9 makes 5 steps, and so 6 dabs
    // counting both ends.
    const float steps = std::ceil(length / (currentBrushType == BrushType::OilBrush ? 4.0f : 2.0f));
    // Dabs that cannot reach the picture are counted but not stamped.
    const float reach = kLongestReach * std::abs(static_cast<float>(brushSize)) + 8;
    float low = 0, high = 1;
    Clip(from.x, to.x, -reach, texture->Size().x + reach, low, high);
    Clip(from.y, to.y, -reach, texture->Size().y + reach, low, high);
    // The cap leaves room to add the steps of the longest allowed line without overflowing an int.
    const int stepsBefore = std::min(strokeStepIndex, 1 << 30);
    for (int k = RoundToInt(low * steps); k <= RoundToInt(high * steps); ++k) {
        strokeStepIndex = stepsBefore + k + 1;
        const Vec2 point = Lerp(from, to, static_cast<float>(k) / steps);
        DrawCircle(RoundToInt(point.x), RoundToInt(point.y));
    }
    // Set from the full line, so the oil brush carries on as if the dabs skipped at its end had
    // been stamped.
    strokeStepIndex = stepsBefore + RoundToInt(steps) + 1;
}

void CanvasPainter::DrawCircle(int x, int y) {
    const Raster raster = Edit();
    const Pixel at{x, y};
    const Brush brush{brushColor, brushSize, brushOpacity, canvasColor};
    // Checked before the brush type, so the eraser works the same whichever brush is selected.
    if (eraserMode) return DrawEraser(raster, at, brush);
    HighlightDab();
    switch (currentBrushType) {
        case BrushType::Normal: return DrawNormalBrush(raster, at, brush);
        case BrushType::CalligraphyBrush: return DrawCalligraphy(raster, at, brush, 1.6f, 0.3f);
        case BrushType::CalligraphyPen: return DrawCalligraphy(raster, at, brush, 2, 0.18f);
        case BrushType::Airbrush: return DrawAirbrush(raster, at, brush, Rng());
        case BrushType::OilBrush:
            return DrawOilBrush(raster, at, brush, {strokeStepIndex, lastOilSpeed, currentStrokeDirection});
        case BrushType::Marker: return DrawMarker(raster, at, brush);
        case BrushType::Crayon:
        case BrushType::NaturalPencil:
        case BrushType::Watercolour: return DrawTexturedBrush(raster, at, brush);
    }
}

void CanvasPainter::Undo() {
    if (history.Undo(Pixels())) Upload();
}

void CanvasPainter::Redo() {
    if (history.Redo(Pixels())) Upload();
}

}  // namespace tk::minigames
