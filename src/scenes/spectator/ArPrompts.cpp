/*
 * Guides the camera on scenes that stand on the printed picture. The two prompts share a canvas
 * and swap on tracking news from the room: the first request stays until the picture is found, and
 * the second takes over from then on. The other functions turn small models into flat pictures,
 * one for a sprite and one for a repeating material.
 */
#include "scenes/spectator/ArPrompts.h"

#include "scenes/look/Flourishes.h"
#include "scenes/look/Portrait.h"
#include "scenes/look/Ui.h"

namespace tk::scenes {

using namespace palette;

void AddPicturePrompts(SceneObject& parent, const ArRoom& room) {
    SceneObject& canvas = AddCanvas(parent, "PicturePrompts", 5);
    SceneObject& find = AddPanel(canvas, "FindPicture", {kTop, {0, -170}, {640, 230}}, "Find the picture");
    find.Get<Image>()->blocksTouches = false;
    AddRawImage(find, "Picture", {kLeftEdge, {136, -14}, kPrintSize * 700}, room.origin.referenceImage.texture);
    AddIcon(find, "📱", {kLeftEdge, {226, -52}, {92, 92}}).object().Add<Pulse>();
    AddLabel(find, "Point at this picture on the table.", Stretched(280, 20, 30, 44), 34);

    SceneObject& lost = *AddMessage(canvas, "PictureLost", "🗺", "Point at the picture again!",
                                    {kMiddle, {0, 90}, {520, 100}}, kTomato)
                             .object()
                             .Parent();
    lost.SetActive(false);
    // Nothing here shows `find` again once it is hidden, so `lost` can appear only after a first
    // success. `origin` is held by reference and has to outlive this listener.
    room.images.onChanged.Add(canvas, [&find, &lost, &origin = room.origin](const TrackedImageChanges&) {
        const bool tracking = origin.Reading().pictureState == TrackingState::Tracking;
        if (tracking) find.SetActive(false);
        lost.SetActive(!tracking && !find.IsActiveSelf());
    });
}

void AddCrossHair(SceneObject& canvas) {
    Model ring;
    ring.Torus(0.72f, 0.09f, kSnow, 28).Turned({90, 0, 0});
    ring.Ball(0.11f, kSnow);
    AddBox(canvas, "CrossHair", {kMiddle, {}, {48, 48}}).Add<Image>().sprite = Portrait(ring, {-1, -1, 2, 2}, 48, 1);
}

MaterialPtr ArrowMaterial(Color color) {
    Model head;
    head.Extrusion({{-0.3f, -0.38f}, {0, -0.38f}, {0.32f, 0}, {0, 0.38f}, {-0.3f, 0.38f}, {0, 0}}, 0.1f, color);
    const TexturePtr texture = Portrait(head, {-0.5f, -0.5f, 1, 1}, 32, 2).texture;
    // The head spans -0.3 to 0.32 in a tile from -0.5 to 0.5, so repeated arrows stand 0.38 apart.
    texture->repeats = true;
    const MaterialPtr material = UnlitMaterial(kSnow, texture);
    material->doubleSided = true;
    return material;
}

}  // namespace tk::scenes
