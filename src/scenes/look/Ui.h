#pragma once

#include <string>
#include <string_view>

#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/look/Palette.h"

/// The things to look at on a canvas; Controls.h has the things to touch. An `icon` is one emoji.
namespace tk::scenes {

constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
constexpr Vec2 kLeftEdge{0, 0.5f}, kMiddle{0.5f, 0.5f}, kRightEdge{1, 0.5f};
constexpr Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

/// The corner radius that makes any plate a pill or a disc.
constexpr float kRound = 1000;

/// Where something goes in its parent: `{kTopRight, {-80, -80}, {120, 120}}`.
struct Place {
    Vec2 anchor = kMiddle;
    Vec2 offset;  ///< from the anchor to the thing's centre, y up
    Vec2 size;
    bool stretched = false;  ///< covers the parent, and `size` is added to the parent's
};

/// All of the parent but for a margin.
constexpr Place Stretched(float margin = 0) { return {kMiddle, {}, {-2 * margin, -2 * margin}, true}; }
constexpr Place Stretched(float left, float bottom, float right, float top) {
    return {kMiddle, {(left - right) / 2, (bottom - top) / 2}, {-left - right, -bottom - top}, true};
}

/// A screen canvas, at least 1280 x 720 units large.
SceneObject& AddCanvas(Scene& scene, std::string name, int sortOrder = 0);
SceneObject& AddCanvas(SceneObject& parent, std::string name, int sortOrder = 0);
/// A canvas of `size` units that is `worldHeight` tall in its parent's space, to be read looking along +z.
SceneObject& AddWorldCanvas(SceneObject& parent, std::string name, Vec3 position, Vec2 size, float worldHeight);

/// An empty rectangle, to group things or to carry a graphic of your own.
SceneObject& AddBox(SceneObject& parent, std::string name, const Place& place = Stretched());
/// Moves and sizes something that is already on a canvas.
void PlaceAt(SceneObject& object, const Place& place);

/// A flat rounded plate. A radius of half its height or more makes a pill or a disc.
Image& AddPlate(SceneObject& parent, std::string name, const Place& place, Color color, float cornerRadius = 20);
/// A chunky plate with a white rim and a shadow, like a button's.
Image& AddTile(SceneObject& parent, std::string name, const Place& place, Color color);
/// A cream card that pops up when shown and stops touches. A title goes on a ribbon across its upper edge, which
/// reaches 36 units into the card.
SceneObject& AddPanel(SceneObject& parent, std::string name, const Place& place, std::string title = "",
                      Color accent = palette::kOcean);
/// Dims everything beneath it and stops touches: the parent of a panel that must be answered.
SceneObject& AddVeil(SceneObject& parent, std::string name);

Image& AddIcon(SceneObject& parent, std::string_view icon, const Place& place);
RawImage& AddRawImage(SceneObject& parent, std::string name, const Place& place, TexturePtr texture = nullptr);

/// Text for a light plate. It wraps, and shrinks when it must.
Label& AddLabel(SceneObject& parent, std::string text, const Place& place, float size = 28,
                TextAlign align = TextAlign::Center);
/// Outlined text, readable over anything.
Label& AddHeadline(SceneObject& parent, std::string text, const Place& place, float size = 56,
                   Color color = palette::kSnow);
/// Outlined text in the world with letters `height` tall. The label's object is the one to move or turn.
Label& AddWorldLabel(SceneObject& parent, std::string text, Vec3 position, float height, Color color = palette::kSnow);

/// A pill with a picture and a value: a score, a time, coins. The pill, which has the name, is the label's parent.
Label& AddCounter(SceneObject& parent, std::string name, std::string_view icon, std::string text, const Place& place);
/// A card with a picture and a sentence that pops up when shown and lets touches through. It is the label's parent.
Label& AddMessage(SceneObject& parent, std::string name, std::string_view icon, std::string text, const Place& place,
                  Color accent = palette::kSun);
/// Says along the lower edge which key or mouse button stands in for a sensor. Hidden on a phone.
SceneObject& AddHint(SceneObject& canvas, std::string text, float heightAboveEdge = 26);

/// Both return the image to fill, which starts empty. Its parent, which has the name, is the whole gauge.
Image& AddBar(SceneObject& parent, std::string name, std::string_view icon, const Place& place, Color color);
Image& AddDial(SceneObject& parent, std::string name, std::string_view icon, const Place& place, Color color);

}  // namespace tk::scenes
