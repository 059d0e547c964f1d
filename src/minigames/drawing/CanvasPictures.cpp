/*
 * Changes the picture in larger pieces than a dab: stamps, fills, colouring pages and clearing,
 * along with the background and the saved file. Pixel edits here go straight into the texture and
 * are uploaded at once instead of waiting for the end of the frame. Undo states are saved before
 * the pixels change. `canvasBeforeColoringStamp` and `hasColoringStamp` work as a pair, letting a
 * new page replace the last one until the canvas is cleared.
 */
#include "minigames/drawing/CanvasPainter.h"
#include "minigames/drawing/FloodFill.h"
#include "minigames/drawing/Pictures.h"
#include "platform/device/Files.h"
#include "platform/device/Opener.h"

namespace tk::minigames {
namespace {

// Reports a missing folder as a `runtime_error`. The `filesystem_error` that `absolute` may throw
// derives from the same type, so the one catch in `PrintCanvasRoutine` handles both.
std::filesystem::path Save(const Texture& picture) {
    const std::filesystem::path& folder = Device::Current().dataFolder;
    if (folder.empty()) throw std::runtime_error("this device has no data folder");
    std::filesystem::path file = std::filesystem::absolute(folder / Device::kDrawingFile);
    WriteFileAtomically(file, picture.EncodePng());
    return file;
}

}  // namespace

// Saves no undo state itself, because `OnPointerDown` has done so by the time it calls this.
void CanvasPainter::PlaceStamp(const PointerEvent& event) {
    const auto pixel = PixelUnder(event);
    if (!currentStampSprite || !pixel) return;
    StampSprite(Pixels(), *pixel, currentStampSprite, brushSize, brushOpacity);
    Upload();
}

void CanvasPainter::FillAtPoint(const PointerEvent& event) {
    const Raster raster = Pixels();
    const auto pixel = PixelUnder(event);
    if (!pixel || !raster.Contains(pixel->x, pixel->y)) return;
    const Color paint = brushColor.WithAlpha(1);
    // A tap on a spot that already has the paint's colour ends before the undo state is saved, so
    // it costs no undo step.
    if (ColorsSimilar(ToColor(raster.At(pixel->x, pixel->y)), paint, colorTolerance)) return;

    SaveUndoState();
    std::function<bool(int, int)> isLine;
    if (coloringImage && coloringImage->sprite) {
        // Read from right to left: the picture's local space to the world, then the world to the
        // page's local space. It is worked out once here because the test may run for a great many
        // pixels.
        const Mat4 toOverlay = Inverse(coloringImage->transform().Matrix()) * rectTransform->transform().Matrix();
        isLine = [this, toOverlay](int x, int y) { return IsLinePixel(x, y, toOverlay); };
    }
    FloodFill(raster, *pixel, paint, colorTolerance, isLine);
    Upload();
}

bool CanvasPainter::IsLinePixel(int x, int y, const Mat4& toOverlay) const {
    const Rect area = rectTransform->LocalRect();
    // The first pixel maps to one edge of the rectangle and the last to the opposite edge: in a
    // picture 101 pixels wide, x 50 lands exactly halfway.
    const Vec3 point =
        toOverlay.Point({area.x + area.width * InverseLerp(0, texture->Size().x - 1, static_cast<float>(x)),
                         area.y + area.height * InverseLerp(0, texture->Size().y - 1, static_cast<float>(y)), 0});
    const Rect page = GetDisplayedSpriteRect(*coloringImage);
    // Everything outside the page counts as a line, which keeps the fill from spreading past its
    // border.
    if (!page.Contains({point.x, point.y})) return true;
    const Color ink =
        SampleSprite(coloringImage->sprite, {(point.x - page.x) / page.width, (point.y - page.y) / page.height});
    // Ink has to be both visible and dark. At the default threshold an opaque grey of 0.8 stops
    // the fill and white does not, while black with an alpha of 0.05 or less lets it through.
    return ink.a > 0.05f && (ink.r + ink.g + ink.b) / 3 < lineBlockThreshold;
}

Rect CanvasPainter::GetDisplayedSpriteRect(const Image& image) {
    const Rect box = image.rect().LocalRect();
    const Vec2 size = image.sprite.PixelSize();
    return image.preserveAspect && size.x > 0 && size.y > 0 ? FitInside(box, size) : box;
}

void CanvasPainter::SetColoringImage(const Sprite& sprite) {
    if (!sprite || !texture) return;
    // Saved before the old canvas is put back, so undo also recovers the paint that the new page
    // discards.
    SaveUndoState();
    // The first page keeps a copy of the canvas as it was. Later pages start from that copy, so
    // they never pile up on each other.
    if (std::exchange(hasColoringStamp, true)) {
        std::ranges::copy(canvasBeforeColoringStamp, texture->Pixels().begin());
    } else {
        canvasBeforeColoringStamp.assign(texture->Pixels().begin(), texture->Pixels().end());
    }
    StampColoringImageInCenter(sprite);
    // The page is now part of the pixels, so later fills are bounded by the colours in the picture
    // and not by the overlay test.
    RemoveOverlay();
}

void CanvasPainter::StampColoringImageInCenter(const Sprite& sprite) {
    PrintCentered(Pixels(), sprite, coloringStampScale);
    Upload();
}

void CanvasPainter::ClearCanvas() {
    if (!texture) return;
    SaveUndoState();
    std::ranges::fill(texture->Pixels(), ToColor32(kClear));
    Upload();
    // Forgetting the kept copy makes the next page start from the cleared canvas instead of
    // bringing old paint back.
    canvasBeforeColoringStamp = PixelFrame();
    hasColoringStamp = false;
    if (whiteBackgroundImage) whiteBackgroundImage->sprite = {};
    RemoveOverlay();
}

void CanvasPainter::RemoveOverlay() {
    if (!coloringImage) return;
    coloringImage->sprite = {};
    coloringImage->SetEnabled(false);
}

void CanvasPainter::SetBackground(const Sprite& sprite) {
    if (!whiteBackgroundImage || !sprite) return;
    whiteBackgroundImage->sprite = sprite;
    whiteBackgroundImage->SetEnabled(true);
}

Routine CanvasPainter::PrintCanvasRoutine() {
    co_await EndOfFrame();
    if (!texture) co_return;
    std::string path;
    try {
        path = Save(*texture).string();
    } catch (const std::runtime_error& failure) {
        LogError("Could not save the drawing: {}", failure.what());
        onPrintFailed.Fire(failure.what());
        co_return;
    }
    Log("Saved drawing for print: {}", path);
    auto* opener = Device::Current().Find<Opener>();
    const bool shared = opener && opener->Share(path, "My Drawing", "Print my drawing");
    // The file is already saved by now, so listeners get its path whether there was no opener or
    // sharing did not succeed.
    if (!shared) onPrintNotShared.Fire(path);
}

}  // namespace tk::minigames
