/*
 * Adds the drawing desk's size slider and its three pop-up panels: see-through paint, colouring
 * pages and backgrounds. Each panel is a card on a veil, and the painter holds the veil, so its
 * toggle methods show and hide the whole panel. The opener buttons, the close button and a tap on
 * the veil all work through the painter's methods. Sliders get their range and value before their
 * listener, so that setting them up does not call the painter.
 */
#include "scenes/drawing/DrawingTools.h"
#include "scenes/look/Controls.h"

namespace tk::scenes {

using namespace palette;
using minigames::CanvasPainter;

namespace {

using Operation = void (CanvasPainter::*)();

/// Returns the card; its parent, the veil, is what `toggle` shows and hides.
SceneObject& AddPopUp(SceneObject& canvas, std::string title, Vec2 size, CanvasPainter& painter, Operation toggle) {
    // The title is read here before the next line moves it away; swapping the two would leave the
    // veil without its name.
    SceneObject& veil = AddVeil(canvas, title + " panel");
    SceneObject& card = AddPanel(veil, "Card", {kMiddle, {}, size}, std::move(title), kTeal);
    AddButton(card, "Close", "✖", "", {kTopRight, {-16, -16}, {76, 76}}, kCream).onClick.Add(painter, toggle);
    veil.Add<Button>().onClick.Add(painter, toggle);
    card.Add<Control>();  // Keeps taps on the card from reaching the veil.
    // Panels start closed. The callers still add their contents to the hidden card.
    veil.SetActive(false);
    return card;
}

/// A row of pictures, of which a tap hands one to `use` and closes the panel.
SceneObject& AddGallery(SceneObject& canvas, std::string title, const std::string& kind,
                        const std::vector<std::string>& names, CanvasPainter& painter,
                        void (CanvasPainter::*use)(const Sprite&), Operation toggle) {
    // The names must not be empty, since the row is divided among them. Four names give a step of
    // 270 with centres at 165, 435, 705 and 975, and tiles 252 wide; the 1140 of the card leaves
    // 30 at either end.
    const float step = 1080.0f / names.size();
    SceneObject& card = AddPopUp(canvas, std::move(title), {1140, 340}, painter, toggle);
    float x = 30 + step / 2;
    for (const std::string& name : names) {
        std::string file = name;
        // Only the first letter changes, so "Kart" of kind "page" loads drawing/page-kart.png.
        file[0] = static_cast<char>(std::tolower(file[0]));
        const Sprite picture{LoadTexture(fmt::format("drawing/{}-{}.png", kind, file))};
        picture.texture->mipmaps = true;
        Image& frame = AddTile(card, name, {kLeftEdge, {x, -16}, {step - 18, 220}}, kSnow);
        frame.plate.borderColor = kSky;
        AddIcon(frame.object(), "🖼", Stretched(14, 20, 14, 14)).sprite = picture;
        SceneEvent& chosen = MakeButton(frame.object()).onClick;
        // The picture and the method pointer are copied, as both are gone when the handler runs.
        // This handler is added before the toggle, so the picture is handed over first and the
        // panel closes after it.
        chosen.Add(painter, [&painter, use, picture] { (painter.*use)(picture); });
        chosen.Add(painter, toggle);
        x += step;
    }
    return *card.Parent();
}

SceneObject& AddMorePanel(SceneObject& canvas, CanvasPainter& painter) {
    SceneObject& card = AddPopUp(canvas, "See-through", {640, 190}, painter, &CanvasPainter::CloseMorePanel);
    // Low, and with no veil over the paper, so that the preview can be seen.
    PlaceAt(card, {kMiddle, {0, -190}, {640, 170}});
    // Only the colour goes; the veil keeps its button, which closes the panel.
    card.Parent()->Get<Image>()->color = kClear;
    Slider& opacity = AddSlider(card, "Opacity", "👻", {kMiddle, {-10, -14}, {540, 76}}, kTeal);
    // The lowest setting is a tenth, so the paint cannot be made wholly invisible here.
    opacity.minValue = 0.1f;
    opacity.SetValue(painter.brushOpacity);
    opacity.onValueChanged.Add(painter, [&painter](float value) {
        painter.SetOpacity(value);
        // Passes the size the brush already has, so that SetBrushSize runs again once the new
        // opacity is in place.
        painter.SetBrushSize(static_cast<float>(painter.brushSize));
    });
    return *card.Parent();
}

}  // namespace

void AddDrawingPanels(SceneObject& desk, SceneObject& canvas, CanvasPainter& painter) {
    SceneObject& tray = AddTile(desk, "Tray", {kBottomLeft, {600, 52}, {376, 76}}, kCream).object();
    Slider& size = AddSlider(tray, "Size", "⚫", Stretched(0, 4, 10, 0));
    size.minValue = 4;
    size.maxValue = 80;
    size.SetValue(static_cast<float>(painter.brushSize));
    size.onValueChanged.Add(painter, &CanvasPainter::SetBrushSize);

    const auto opener = [&](const char* name, const char* icon, float x, Operation toggle) {
        AddButton(desk, name, icon, name, {kBottomLeft, {x, 52}, {106, 92}}, kTeal).onClick.Add(painter, toggle);
    };
    opener("More", "👻", 856, &CanvasPainter::ToggleMorePanel);
    opener("Pages", "📖", 971, &CanvasPainter::ToggleColoringPanel);
    opener("Places", "🏞", 1086, &CanvasPainter::ToggleBackGroundPanel);

    // The panels hang on the canvas and not on the desk, so their veils are not bound to the
    // desk's column.
    painter.morePanel = AddMorePanel(canvas, painter);
    painter.ColoringPanel = AddGallery(canvas, "Colour in", "page", {"Kart", "Fish", "Butterfly", "House"}, painter,
                                       &CanvasPainter::SetColoringImage, &CanvasPainter::ToggleColoringPanel);
    painter.BackGroundPanel = AddGallery(canvas, "Pick a place", "background", {"Meadow", "Sea", "Night"}, painter,
                                         &CanvasPainter::SetBackground, &CanvasPainter::ToggleBackGroundPanel);
}

}  // namespace tk::scenes
