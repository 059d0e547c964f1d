#include "support/Look.h"

#include <fmt/format.h>

#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace tk::test {
namespace {

// Letters smaller than this, on a canvas at least 720 units high, are a smudge to a child holding the phone at arm's
// length.
constexpr float kReadableLetters = 20;
// A picture stretched by more than this looks squashed.
constexpr float kMostStretch = 1.05f;

std::string PathOf(const SceneObject& object) {
    std::string path = object.name;
    for (const SceneObject* parent = object.Parent(); parent; parent = parent->Parent())
        path = parent->name + "/" + path;
    return path;
}

Rect OnScreen(const Graphic& graphic) {
    const auto corners = graphic.rect().WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

void CheckWords(const Label& label, std::vector<std::string>& faults) {
    if (label.text.empty() || label.color.a <= 0) return;
    const Vec2 room = label.rect().Size();
    const float drawn = LayOutText(label.text, label.style, room).size;
    if (drawn < kReadableLetters) {
        faults.push_back(
            fmt::format("{} writes \"{}\" in letters {:.0f} units high", PathOf(label.object()), label.text, drawn));
    } else if (room.y < label.style.size) {
        // Long words may shrink to fit, but a box lower than one line of the letters it was made for squeezes
        // whatever it says, and its words look smaller than those beside them.
        faults.push_back(fmt::format("{} is {:.0f} units high, too low for its letters of {:.0f}",
                                     PathOf(label.object()), room.y, label.style.size));
    }
}

void CheckProportions(const RawImage& image, std::vector<std::string>& faults) {
    const TexturePtr& texture = image.ShownTexture();
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return;
    const Vec2 picture = Scale(texture->Size(), image.uvRect.Size()), box = image.rect().Size();
    if (picture.y <= 0 || box.x <= 0 || box.y <= 0) return;
    const float stretch = (box.x / box.y) / (picture.x / picture.y);
    if (std::max(stretch, 1 / stretch) > kMostStretch) {
        faults.push_back(fmt::format("{} shows a {:.0f} x {:.0f} picture in a {:.0f} x {:.0f} box",
                                     PathOf(image.object()), picture.x, picture.y, box.x, box.y));
    }
}

// A picture that keeps its proportions, in a box sized for it alone but of other proportions, is drawn smaller than the
// room made for it and away from the edges it was meant to stand at. One stretched over its parent takes what it gets.
void CheckPictureFillsItsBox(const Image& image, std::vector<std::string>& faults) {
    const RectTransform& rect = image.rect();
    const Vec2 picture = image.sprite.PixelSize(), box = rect.Size();
    if (!image.sprite || !image.preserveAspect || rect.SizeDelta() != box || picture.y <= 0 || box.y <= 0) return;
    const float stretch = (box.x / box.y) / (picture.x / picture.y);
    if (std::max(stretch, 1 / stretch) > kMostStretch) {
        faults.push_back(fmt::format("{} has a {:.0f} x {:.0f} box for a {:.0f} x {:.0f} picture",
                                     PathOf(image.object()), box.x, box.y, picture.x, picture.y));
    }
}

// A ribbon or a corner badge may straddle the edge of the plate it is on, but the plate holds at least its middle.
void CheckStandsOnItsPlate(const Graphic& graphic, std::vector<std::string>& faults) {
    const SceneObject* parent = graphic.object().Parent();
    const Image* plate = parent ? parent->Get<Image>() : nullptr;
    if (!plate || plate->sprite || !plate->IsRunning() || plate->color.a <= 0) return;
    const Rect under = OnScreen(*plate);
    const Vec2 middle = OnScreen(graphic).Center();
    if (!Rect(under.x - 1, under.y - 1, under.width + 2, under.height + 2).Contains(middle))
        faults.push_back(fmt::format("{} stands off the plate it is drawn on", PathOf(graphic.object())));
}

}  // namespace

std::vector<std::string> FaultsInLook(const Scene& scene) {
    std::vector<std::string> faults;
    for (const Graphic* graphic : scene.FindAll<Graphic>()) {
        const Canvas* canvas = graphic->object().GetInParents<Canvas>();
        if (!graphic->IsRunning() || !canvas || canvas->space != Canvas::Space::Screen) continue;
        if (const auto* label = dynamic_cast<const Label*>(graphic)) CheckWords(*label, faults);
        if (const auto* image = dynamic_cast<const RawImage*>(graphic)) CheckProportions(*image, faults);
        if (const auto* image = dynamic_cast<const Image*>(graphic)) CheckPictureFillsItsBox(*image, faults);
        CheckStandsOnItsPlate(*graphic, faults);
    }
    return faults;
}

}  // namespace tk::test
