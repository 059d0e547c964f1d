/*
 * Routes touches and keystrokes to scene objects and paints the canvases. In the Interface phase a
 * new touch goes to the front-most canvas that reports a hit, and its finger then stays bound to
 * the receiver through `held` until it lifts. Keystrokes come after the touches, so they reach
 * whichever field those left focused. Layout runs in the Present phase, while painting hangs on
 * the stage's overlay event and uses the same canvas order as hit testing, reversed.
 */
#include "platform/ui/Interface.h"

#include "platform/render/Stage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Painter.h"
#include "platform/ui/TextField.h"

namespace tk {
namespace {

constexpr TextStyle kDebugStyle{
    .size = 16, .align = TextAlign::Left, .fromTop = true, .wraps = false, .shrinksToFit = false, .outline = 2};

/// The nearest object from here upward that has a pointer handler.
SceneObject* Receiver(SceneObject* hit) {
    while (hit && !hit->Get<PointerHandler>()) hit = hit->Parent();
    return hit;
}

void Send(const Ref<SceneObject>& object, void (PointerHandler::*callback)(const PointerEvent&), const Touch& touch) {
    if (!object) return;
    // By index, because a handler may add components.
    for (std::size_t i = 0; i < object->Components().size(); ++i) {
        Component& component = *object->Components()[i];
        auto* handler = dynamic_cast<PointerHandler*>(&component);
        // A component that has stopped running still gets OnPointerUp, so one that is disabled
        // during a press can end it.
        if (!handler || (!component.IsRunning() && callback != &PointerHandler::OnPointerUp)) continue;
        component.Guarded([&] { (handler->*callback)({touch.position, touch.delta, touch.fingerId}); });
    }
}

}  // namespace

Interface::Interface() {
    Stage::Current().onPaintOverlay.Add([this](Overlay& overlay) { Paint(overlay); });
    Stage::Current().onGatherSheets.Add([this](LayerMask seen, std::vector<DrawCall>& calls) {
        for (Canvas* canvas : canvases) {
            const bool shown = canvas->space == Canvas::Space::World && seen & MaskOf(canvas->object().GetLayer());
            if (shown) canvas->AddDrawCalls(calls);
        }
    });
}

SceneObject* Interface::ObjectAt(Vec2 screenPoint) const {
    const std::vector<Canvas*> inOrder = BackToFront();
    for (auto canvas = inOrder.rbegin(); canvas != inOrder.rend(); ++canvas) {
        if (SceneObject* hit = (*canvas)->ObjectAt(screenPoint)) return hit;
    }
    return nullptr;
}

std::vector<std::string> Interface::VisibleTexts() const {
    std::vector<std::string> texts;
    for (const Canvas* canvas : canvases) {
        for (const Label* label : canvas->object().GetAllInChildren<Label>()) {
            const bool shown = label->IsRunning() && label->color.a > 0;
            // A label below nested canvases is found from each of them; only the one that
            // GetInParents names may list it.
            if (shown && label->object().GetInParents<Canvas>() == canvas) texts.push_back(label->text);
        }
    }
    for (const auto& [position, text] : debugLabels) texts.push_back(text);
    return texts;
}

void Interface::Run(Phase phase) {
    if (phase == Phase::Interface) {
        // Clearing here, not after painting, means that a debug label must be added after this
        // point to be seen in the same frame.
        debugLabels.clear();
        for (const Touch& touch : Input::Current().Touches()) Deliver(touch);
        for (const Keystroke& stroke : Input::Current().Keystrokes()) {
            // The focus is read again for each stroke, because Type can move it with Tab or drop
            // it with Return.
            if (TextField* field = focusedField.Get()) field->Guarded([&] { field->Type(stroke); });
        }
    } else if (phase == Phase::Present) {
        for (Canvas* canvas : canvases) canvas->Arrange();
    }
}

std::vector<Canvas*> Interface::BackToFront() const {
    std::vector<Canvas*> inOrder = canvases;
    // On equal sortOrder the canvas with the higher wakeOrder lies in front: (0, 3) is painted
    // before (1, 1), and (1, 1) before (1, 2).
    std::ranges::sort(inOrder, {},
                      [](const Canvas* canvas) { return std::pair(canvas->sortOrder, canvas->wakeOrder); });
    return inOrder;
}

void Interface::Deliver(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        // Focus is dropped before the handlers run, so a touched text field can take it back.
        focusedField = nullptr;
        held[touch.fingerId] = Receiver(ObjectAt(touch.position));
        Send(held[touch.fingerId], &PointerHandler::OnPointerDown, touch);
        return;
    }
    // A copy, because the entry is erased before the last handlers run.
    const Ref<SceneObject> object = held[touch.fingerId];
    if (touch.delta != Vec2{}) Send(object, &PointerHandler::OnDrag, touch);
    if (!touch.IsLifted()) return;
    held.erase(touch.fingerId);
    // Decided before OnPointerUp, whose handler may move or hide what lies under the finger.
    const bool clicked = touch.phase == TouchPhase::Ended && Receiver(ObjectAt(touch.position)) == object.Get();
    Send(object, &PointerHandler::OnPointerUp, touch);
    if (clicked) Send(object, &PointerHandler::OnClick, touch);
}

void Interface::Paint(Overlay& overlay) const {
    for (const Canvas* canvas : BackToFront()) {
        if (canvas->space == Canvas::Space::Screen) canvas->Paint(overlay);
    }
    const float top = Device::Current().screen.Size().y;
    for (const auto& [position, text] : debugLabels) {
        // Flips y, as the overlay counts upward: on a screen 1080 high, a label at y 20 has its
        // top at 1060.
        PaintText({overlay}, text, kDebugStyle, {position.x, top - position.y, 0, 0}, kWhite);
    }
}

}  // namespace tk
