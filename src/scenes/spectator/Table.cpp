/*
 * Shared building blocks for the spectator's table: gaze targets, billboards, cards, and objects
 * that hide themselves. A card starts hidden; showing it moves it in front of its siblings, and
 * HideAfter can send it away again. These reactions hang on event components added to the object
 * itself, so a caller just switches the object on or off.
 */
#include "scenes/spectator/Table.h"

#include "race/helpers/Delays.h"
#include "race/helpers/EventRelays.h"
#include "scenes/look/Controls.h"

namespace tk::scenes {
namespace {

/// Stays level on the screen, where turning towards the camera would tilt it at the edges of a view from above.
class FaceScreen : public Component {
    void LateUpdate() override {
        if (const Camera* camera = Camera::Main()) transform().SetRotation(camera->transform().Rotation());
    }
};

}  // namespace

Collider& MakeTarget(SceneObject& object, std::string tag, float radius, float height) {
    object.tag = std::move(tag);
    // AddFrame gives the gaze this layer as its mask, so a target left on another layer would not
    // be found by it.
    object.SetLayer("table");
    auto& collider = object.Add<SphereCollider>();
    collider.isTrigger = true;
    collider.radius = radius;
    collider.center = kUp * height;
    return collider;
}

SceneObject& MakeBillboard(SceneObject& canvas) {
    canvas.Get<Canvas>()->onTop = true;
    canvas.Add<FaceScreen>();
    return canvas;
}

SceneObject& AddBillboard(SceneObject& parent, std::string name, Vec3 position, Vec2 size, float worldHeight) {
    return MakeBillboard(AddWorldCanvas(parent, std::move(name), position, size, worldHeight));
}

SceneObject& AddCard(SceneObject& hud, std::string name, std::string_view icon, std::string text, Color accent,
                     const Place& place) {
    SceneObject& card = *AddMessage(hud, std::move(name), icon, std::move(text), place, accent).object().Parent();
    card.SetActive(false);
    ComeToFrontWhenShown(card);
    return card;
}

Button& AddCardButton(SceneObject& card, std::string name, std::string_view icon, std::string word) {
    // The button is 108 wide with its centre 68 from the right edge, so it reaches 122 inwards;
    // the text's inset of 128 keeps clear of it.
    PlaceAt(card.GetInChildren<Label>()->object(), Stretched(112, 10, 128, 10));
    card.Get<Image>()->blocksTouches = true;
    return AddButton(card, std::move(name), icon, std::move(word), {kRightEdge, {-68, 0}, {108, 92}});
}

void ComeToFrontWhenShown(SceneObject& object) {
    // Setting the same parent again puts the object last among its siblings, and the last one is
    // drawn over the others.
    object.Add<race::GameEvent>().OnEnableEvent.Add([&object] { object.SetParent(object.Parent(), false); });
}

void HideAfter(SceneObject& object, float seconds) {
    auto& timer = object.Add<race::DisableAfterTime>();
    timer.DisableTime = seconds;
    // Without this, a timer left from an earlier showing could cut the next one short: with 4
    // seconds, an object hidden at 1 and shown again at 2 would vanish at 4 instead of 6.
    object.Add<race::OnDisableEvent>().OnDisable_Evnet.Add(timer, [&timer] { timer.CancelCall(); });
}

}  // namespace tk::scenes
