/*
 * Builds the visible parts of a canvas by layering small helpers: AddBox places a rectangle,
 * AddPlate puts an image on it, and tiles, panels, counters, messages and gauges restyle that
 * plate and add children. Many of them measure the new rectangle at once to size borders, icons
 * and text, so a parent needs its final size before anything is added to it. Composite parts
 * return what changes later, the label or the fill, and the caller reaches the whole through its
 * parent.
 */
#include "scenes/look/Ui.h"

#include "platform/input/Input.h"
#include "scenes/look/Flourishes.h"

namespace tk::scenes {

using namespace palette;

namespace {

// Arranges the canvas at once instead of leaving it for later, because helpers such as AddTile and
// AddCounter read sizes while the scene is still being built.
SceneObject& MakeCanvas(SceneObject& object, int sortOrder) {
    auto& canvas = object.Add<Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.Arrange();
    return object;
}

Vec2 SizeOf(SceneObject& object) { return RectTransform::Of(object).Size(); }

float TextWidth(std::string_view text, float size) { return Font::Current().Width(DecodeUtf8(text)) * size; }

// Needs `style.size` to be set already, since the outline is 8.5% of it: 4.76 for size 56, while
// size 28 would give 2.38 and is raised to 2.5.
Label& Outlined(Label& label, Color color) {
    label.color = color;
    label.style.outline = std::max(label.style.size * 0.085f, 2.5f);
    label.style.outlineColor = kInk;
    return label;
}

// Replaces the groove's whole plate, including the radius AddPlate gave it. The margin of 6 leaves
// 2 units of groove between its border of 4 and the fill.
Image& AddGaugeFill(Image& groove, Color color) {
    groove.plate = {.cornerRadius = kRound, .border = 4, .shadow = 6};
    Image& fill = AddPlate(groove.object(), "Fill", Stretched(6), color, kRound);
    fill.plate.gloss = 0.35f;
    fill.SetFillAmount(0);
    return fill;
}

}  // namespace

SceneObject& AddCanvas(Scene& scene, std::string name, int sortOrder) {
    return MakeCanvas(scene.Create(std::move(name)), sortOrder);
}

SceneObject& AddCanvas(SceneObject& parent, std::string name, int sortOrder) {
    return MakeCanvas(parent.CreateChild(std::move(name)), sortOrder);
}

SceneObject& AddWorldCanvas(SceneObject& parent, std::string name, Vec3 position, Vec2 size, float worldHeight) {
    SceneObject& object = parent.CreateChild(std::move(name), position);
    object.SetLayer(parent.GetLayer());
    // One factor for all axes keeps the content undistorted; `size.y` must not be zero.
    object.transform.SetLocalScale(kOne * (worldHeight / size.y));
    RectTransform::Of(object).SetSizeDelta(size);
    object.Add<Canvas>(Canvas::Space::World);
    return object;
}

SceneObject& AddBox(SceneObject& parent, std::string name, const Place& place) {
    SceneObject& box = parent.CreateChild(std::move(name));
    PlaceAt(box, place);
    return box;
}

// A stretched place pins the anchors to opposite corners and ignores `anchor`, so the size is a
// difference from the parent's: Stretched(20, 8, 20, 4) gives a size of -40, -12 and an offset of
// 0, 2. Otherwise both anchors meet in one point and the size is the size itself.
void PlaceAt(SceneObject& object, const Place& place) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(place.stretched ? kBottomLeft : place.anchor, place.stretched ? kTopRight : place.anchor);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.offset);
}

Image& AddPlate(SceneObject& parent, std::string name, const Place& place, Color color, float cornerRadius) {
    auto& image = AddBox(parent, std::move(name), place).Add<Image>();
    image.color = color;
    image.plate.cornerRadius = cornerRadius;
    return image;
}

Image& AddTile(SceneObject& parent, std::string name, const Place& place, Color color) {
    Image& tile = AddPlate(parent, std::move(name), place, color);
    const float side = std::min(tile.rect().Size().x, tile.rect().Size().y);
    // Details follow the shorter side within limits. A side of 72 gets a radius of 18, a border
    // raised from 2.88 to 3 and a lip raised from 3.6 to 4; a side of 192 reaches all three upper
    // limits.
    tile.plate = {.cornerRadius = Clamp(side * 0.25f, 12, 36),
                  .border = Clamp(side * 0.04f, 3, 6),
                  .lip = Clamp(side * 0.05f, 4, 9),
                  .gloss = 0.28f,
                  .shadow = 9};
    return tile;
}

SceneObject& AddPanel(SceneObject& parent, std::string name, const Place& place, std::string title, Color accent) {
    Image& card = AddPlate(parent, std::move(name), place, kCream);
    card.plate = {.cornerRadius = 40, .border = 8, .borderColor = accent, .gloss = 0.7f, .shadow = 18};
    card.blocksTouches = true;
    card.object().Add<PopIn>();
    if (!title.empty()) {
        // Measured before the title is moved from. The ribbon has 90 units to spare around the
        // text but stays 40 narrower than the card, so at most 700 on a card of 740.
        const float width = std::min(TextWidth(title, 38) + 90, SizeOf(card.object()).x - 40);
        Image& ribbon = AddTile(card.object(), "Title", {kTop, {}, {width, 72}}, accent);
        ribbon.plate.cornerRadius = kRound;
        AddHeadline(ribbon.object(), std::move(title), Stretched(20, 8, 20, 4), 38);
    }
    return card.object();
}

SceneObject& AddVeil(SceneObject& parent, std::string name) {
    Image& veil = AddPlate(parent, std::move(name), Stretched(), kInk.WithAlpha(0.45f), 0);
    veil.blocksTouches = true;
    return veil.object();
}

Image& AddIcon(SceneObject& parent, std::string_view icon, const Place& place) {
    auto& image = AddBox(parent, "Icon", place).Add<Image>();
    image.sprite = Emoji(icon);
    image.preserveAspect = true;
    // Without an icon the image is only switched off, so callers still get a valid reference and
    // the parent keeps the same children.
    image.SetEnabled(!icon.empty());
    return image;
}

RawImage& AddRawImage(SceneObject& parent, std::string name, const Place& place, TexturePtr texture) {
    auto& image = AddBox(parent, std::move(name), place).Add<RawImage>();
    image.texture = std::move(texture);
    return image;
}

Label& AddLabel(SceneObject& parent, std::string text, const Place& place, float size, TextAlign align) {
    auto& label = AddBox(parent, "Label", place).Add<Label>();
    label.text = std::move(text);
    label.color = kInk;
    label.style = {.size = size, .align = align};
    return label;
}

Label& AddHeadline(SceneObject& parent, std::string text, const Place& place, float size, Color color) {
    return Outlined(AddLabel(parent, std::move(text), place, size), color);
}

Label& AddWorldLabel(SceneObject& parent, std::string text, Vec3 position, float height, Color color) {
    // Sizes in canvas units: at a font size of 100 capitals are taken to be 72 tall, so a canvas
    // 72 high scaled to `height` makes the letters that tall. The text neither wraps nor shrinks
    // and may run past the 100 units of width.
    constexpr float kEm = 100, kCapitalHeight = 72;
    auto& label = AddWorldCanvas(parent, "Label", position, {kEm, kCapitalHeight}, height).Add<Label>();
    label.text = std::move(text);
    label.style = {.size = kEm, .wraps = false, .shrinksToFit = false};
    return Outlined(label, color);
}

Label& AddCounter(SceneObject& parent, std::string name, std::string_view icon, std::string text, const Place& place) {
    Image& pill = AddPlate(parent, std::move(name), place, kCream);
    pill.plate = {.cornerRadius = kRound, .border = 4, .lip = 3, .gloss = 0.6f, .shadow = 7};
    const float height = SizeOf(pill.object()).y;
    // In a pill 60 high the icon is 43.2 wide around x = 33.6, so it ends at 55.2, and the text
    // starts at 57.
    AddIcon(pill.object(), icon, {kLeftEdge, {height * 0.56f, 1}, Vec2{height, height} * 0.72f});
    return AddLabel(pill.object(), std::move(text), Stretched(icon.empty() ? 16 : height * 0.95f, 6, 16, 4),
                    height * 0.54f);
}

Label& AddMessage(SceneObject& parent, std::string name, std::string_view icon, std::string text, const Place& place,
                  Color accent) {
    Image& card = AddPlate(parent, std::move(name), place, kCream);
    card.plate = {.cornerRadius = 30, .border = 6, .borderColor = accent, .gloss = 0.7f, .shadow = 12};
    card.object().Add<PopIn>();
    // A card 76 high gets an icon of 48 that spans 20 to 68, and the text starts at 78. With no
    // icon the side is 0 and the text starts at 30.
    const float side = icon.empty() ? 0 : std::min(SizeOf(card.object()).y - 28, 96.0f);
    AddIcon(card.object(), icon, {kLeftEdge, {20 + side / 2, 0}, {side, side}});
    return AddLabel(card.object(), std::move(text), Stretched(side + 30, 10, 22, 10));
}

SceneObject& AddHint(SceneObject& canvas, std::string text, float heightAboveEdge) {
    constexpr float kSize = 22;
    // The width is taken here because `text` is moved into the label below. The 44 extra units
    // leave 22 on either side.
    const Place place{kBottom, {0, heightAboveEdge}, {TextWidth(text, kSize) + 44, 38}};
    SceneObject& pill = AddPlate(canvas, "Hint", place, kInk.WithAlpha(0.72f), kRound).object();
    AddLabel(pill, std::move(text), Stretched(), kSize).color = kSnow;
    // Decided once, while the scene is built.
    pill.SetActive(!Input::Current().hasAccelerometer);
    return pill;
}

Image& AddBar(SceneObject& parent, std::string name, std::string_view icon, const Place& place, Color color) {
    Image& groove = AddPlate(parent, std::move(name), place, kInk.WithAlpha(0.85f));
    Image& fill = AddGaugeFill(groove, color);
    const Vec2 size = SizeOf(groove.object());
    // A square bar counts as horizontal. The icon is half as large again as the bar is thick, 60
    // on a bar of 40, and sits centred on its lower or left end.
    const bool upright = size.y > size.x;
    const float side = std::min(size.x, size.y) * 1.5f;
    fill.fill = upright ? Image::Fill::Vertical : Image::Fill::Horizontal;
    AddIcon(groove.object(), icon, {upright ? kBottom : kLeftEdge, {}, {side, side}});
    return fill;
}

Image& AddDial(SceneObject& parent, std::string name, std::string_view icon, const Place& place, Color color) {
    Image& groove = AddPlate(parent, std::move(name), place, kInk.WithAlpha(0.85f));
    Image& fill = AddGaugeFill(groove, color);
    fill.fill = Image::Fill::Radial;
    // The hub covers the middle, so the radial fill shows as a ring around the icon. Without an
    // icon the whole disc fills.
    if (!icon.empty()) {
        const Vec2 size = SizeOf(groove.object());
        AddPlate(groove.object(), "Hub", {kMiddle, {}, size * 0.56f}, kCream, kRound);
        AddIcon(groove.object(), icon, {kMiddle, {}, size * 0.42f});
    }
    return fill;
}

}  // namespace tk::scenes
