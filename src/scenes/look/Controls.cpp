/*
 * Assembles the buttons, fields and other controls out of plates, icons and labels. A builder
 * first places the outer plate or box, since the sizes of its contents are measured from it, then
 * adds the parts, and at last gives the control's component references to the parts it has to move
 * or change. Controls laid out as a row share AddRowIcon, whose result tells them where their text
 * begins.
 */
#include "scenes/look/Controls.h"

#include <limits>

#include "scenes/look/Flourishes.h"

namespace tk::scenes {

using namespace palette;

namespace {

/// The picture at the left of a row. Returns where the row's text starts.
float AddRowIcon(SceneObject& row, const Sprite& picture, Ref<Image>* icon = nullptr) {
    // The icon takes 62% of the row's height, up to 60. In a row 78 high it is about 48 wide, and
    // the text starts at about 76, 12 beyond the icon's edge.
    const float side = std::min(RectTransform::Of(row).Size().y * 0.62f, 60.0f);
    Image& image = AddIcon(row, "", {kLeftEdge, {16 + side / 2, 2}, {side, side}});
    image.sprite = picture;
    // Without a picture the image is switched off but still exists, so that a dropdown has an icon
    // to fill when another option is chosen.
    image.SetEnabled(static_cast<bool>(picture));
    if (icon) *icon = image;
    return picture ? side + 28 : 22;
}

// The dropdown gets this function as `dressRow`, so its rows are laid out like the other controls
// here.
void DressOption(SceneObject& row, const Dropdown::Option& option, bool chosen) {
    AddTile(row, "Plate", Stretched(), chosen ? kSun : kCream);
    AddLabel(row, option.text, Stretched(AddRowIcon(row, option.icon), 8, 14, 4), 28, TextAlign::Left);
    row.Add<Squash>();
}

/// A tick or an arrowhead: two strokes that meet at the middle of `place`.
SceneObject& AddHook(SceneObject& parent, std::string name, const Place& place, float left, float right, Color color) {
    constexpr float kStroke = 7;
    SceneObject& hook = AddBox(parent, std::move(name), place);
    for (const auto& [length, degrees] : {std::pair(left, 135.0f), std::pair(right, 45.0f)}) {
        Image& stroke = AddPlate(hook, "Stroke", {kMiddle, {}, {length, kStroke}}, color, kRound);
        // The pivot is the middle of the stroke's round end, so both strokes turn about the same
        // point and meet in a clean corner. For a length of 23 it is 3.5 / 23, about 0.15. At 135
        // and 45 degrees they rise to the left and the right, as in a V.
        stroke.rect().SetPivot({kStroke / 2 / length, 0.5f});
        stroke.transform().SetLocalEuler({0, 0, degrees});
    }
    return hook;
}

}  // namespace

// There are three layouts: the icon alone if there is no word, icon and word side by side if the
// button is more than twice as wide as high or has no icon, and otherwise the icon above the word.
// A card of 220 by 250 is stacked, with its text size held to 30.
Button& AddButton(SceneObject& parent, std::string name, std::string_view icon, std::string word, const Place& place,
                  Color color) {
    Image& tile = AddTile(parent, std::move(name), place, color);
    SceneObject& object = tile.object();
    const Vec2 size = tile.rect().Size();
    // `foot` adds the lip at the tile's lower edge, so that icon and word are centred on the face
    // above it.
    const float rim = tile.plate.border + 2, foot = rim + tile.plate.lip;
    Label* label = nullptr;
    if (word.empty()) {
        AddIcon(object, icon, Stretched(rim + 5, foot + 4, rim + 5, rim + 5));
    } else if (size.x > 2 * size.y || icon.empty()) {
        // Without a picture AddRowIcon returns 22, which makes the left margin 14 like the right
        // one and keeps a lone word centred.
        const Place beside = Stretched(AddRowIcon(object, Emoji(icon)) - 8, foot, 14, rim);
        label = &AddHeadline(object, std::move(word), beside, Clamp(size.y * 0.42f, 22, 44));
    } else {
        const float em = Clamp(size.y * 0.17f, 22, 30), line = em * 1.15f;
        AddIcon(object, icon, Stretched(rim, foot + line, rim, rim + size.y * 0.04f));
        label = &AddHeadline(object, std::move(word), {kBottom, {0, foot + line / 2}, {size.x - 2 * rim, line}}, em);
    }
    if (label) label->style.outlineColor = Darker(color, 0.68f);
    return MakeButton(object);
}

// For an object that already has its looks; AddButton ends here too, so all buttons react alike.
Button& MakeButton(SceneObject& object) {
    auto& button = object.Add<Button>();
    object.Add<Squash>();
    return button;
}

Button& AddHomeButton(SceneObject& canvas) {
    // On a canvas of its own, so that no panel or list ever covers the way out.
    SceneObject& onTop = AddCanvas(canvas, "HomeCanvas", std::numeric_limits<int>::max());
    Button& home = AddButton(onTop, "Home", "🏠", "Home", {kTopLeft, {66, -66}, {100, 100}}, kOcean);
    // The handler captures nothing, so it is added without an owner.
    home.onClick.Add([] { Device::Current().LoadScene("Menu"); });
    return home;
}

TextField& AddTextField(SceneObject& parent, std::string name, std::string_view icon, std::string placeholder,
                        const Place& place) {
    Image& well = AddPlate(parent, std::move(name), place, kSnow);
    // This replaces the whole plate, so whatever is not named here goes back to its default.
    well.plate = {.cornerRadius = 22, .border = 4, .borderColor = kSky};
    SceneObject& object = well.object();
    const Place line = Stretched(AddRowIcon(object, Emoji(icon)), 6, 18, 6);
    // Prompt and typed text share one place, so that the one takes over exactly where the other
    // stood.
    Label& prompt = AddLabel(object, std::move(placeholder), line, 28, TextAlign::Left);
    prompt.color = Lighter(kSlate, 0.25f);
    Label& label = AddLabel(object, "", line, 30, TextAlign::Left);
    // Typed text stays on one line at its full size, however long it grows.
    label.style.wraps = label.style.shrinksToFit = false;
    Image& caret = AddPlate(label.object(), "Caret", {kLeftEdge, {}, {4, 38}}, kOcean, 2);
    caret.object().SetActive(false);

    auto& field = object.Add<TextField>();
    field.label = label;
    field.placeholder = prompt.object();
    field.caret = caret.rect();
    return field;
}

Dropdown& AddDropdown(SceneObject& parent, std::string name, std::vector<Dropdown::Option> options,
                      const Place& place) {
    Image& tile = AddTile(parent, std::move(name), place, kSnow);
    tile.plate.borderColor = kSky;
    tile.plate.border = 4;
    SceneObject& object = tile.object();
    auto& dropdown = object.Add<Dropdown>();
    // The first option's icon alone decides where the caption starts, and that is not worked out
    // again. Options should therefore all have a picture or all have none. An empty list is
    // treated as having none.
    const float left = AddRowIcon(object, options.empty() ? Sprite{} : options[0].icon, &dropdown.captionIcon);
    dropdown.caption = AddLabel(object, "", Stretched(left, 8, 58, 4), 30, TextAlign::Left);
    AddHook(object, "Arrow", {kRightEdge, {-34, -5}}, 23, 23, kOcean);
    dropdown.dressRow = DressOption;
    // Comes after the caption, its icon and `dressRow` are in place, since the options are shown
    // through them.
    dropdown.SetOptions(std::move(options));
    object.Add<Squash>();
    return dropdown;
}

Slider& AddSlider(SceneObject& parent, std::string name, std::string_view icon, const Place& place, Color color) {
    SceneObject& object = AddBox(parent, std::move(name), place);
    // Leaves a rail 26 high in the middle of the row, so the slider's place has to be higher than
    // that. A row of 78 has margins of 26.
    const float margin = (RectTransform::Of(object).Size().y - 26) / 2;
    const Place rail = Stretched(AddRowIcon(object, Emoji(icon)) + 8, margin, 26, margin);
    auto& slider = object.Add<Slider>();
    slider.fill = AddBar(object, "Rail", "", rail, color);
    // The knob belongs to the rail, the fill's parent, and not to the fill, whose extent changes
    // with the value.
    Image& knob = AddTile(*slider.fill->object().Parent(), "Knob", {kLeftEdge, {}, {48, 48}}, color);
    knob.plate.cornerRadius = kRound;
    knob.plate.border = 5;
    slider.handle = knob.rect();
    return slider;
}

Toggle& AddToggle(SceneObject& parent, std::string name, std::string word, const Place& place) {
    SceneObject& object = AddBox(parent, std::move(name), place);
    Image& box = AddPlate(object, "Box", {kLeftEdge, {30, 0}, {56, 56}}, kSnow);
    box.plate = {.cornerRadius = 16, .border = 4, .borderColor = kSky};
    // The green tile covers the box and carries the tick, so switching this one object shows or
    // hides both.
    SceneObject& ticked = AddTile(box.object(), "Ticked", Stretched(), kLeaf).object();
    AddHook(ticked, "Tick", {kMiddle, {-4, -7}}, 18, 30, kSnow);
    AddLabel(object, std::move(word), Stretched(72, 0, 0, 0), 28, TextAlign::Left);

    auto& toggle = object.Add<Toggle>();
    toggle.checkmark = ticked;
    // Follows the assignment of the checkmark, so that the tick can be put away for the unticked
    // start.
    toggle.SetOn(false);
    object.Add<Squash>();
    return toggle;
}

OnScreenJoystick& AddJoystick(SceneObject& parent, std::string name, const Place& place) {
    Image& disc = AddPlate(parent, std::move(name), place, kInk.WithAlpha(0.4f));
    disc.plate = {.cornerRadius = kRound, .border = 5};
    const Vec2 size = disc.rect().Size();
    for (const float degrees : {0.0f, 90.0f, 180.0f, 270.0f}) {
        // An unturned hook points down, so it starts at the bottom of the disc. Turning place and
        // hook by the same angle makes each arrow point outward: at 90 degrees it sits on the
        // right and points right.
        const Vec3 tip = Quat::Euler(0, 0, degrees) * Vec3{0, -0.41f * size.y, 0};
        AddHook(disc.object(), "Arrow", {kMiddle, {tip.x, tip.y}}, 22, 22, kSnow)
            .transform.SetLocalEuler({0, 0, degrees});
    }
    Image& knob = AddTile(disc.object(), "Knob", {kMiddle, {}, size * 0.46f}, kOrange);
    knob.plate.cornerRadius = kRound;
    auto& joystick = disc.object().Add<OnScreenJoystick>();
    joystick.knob = knob.rect();
    // On a disc 200 wide the knob's middle may move 64. With a radius of 46 the knob then reaches
    // 110, a little over the rim at 100.
    joystick.travel = size.x * 0.32f;
    return joystick;
}

}  // namespace tk::scenes
