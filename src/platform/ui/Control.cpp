/*
 * Turns pointer callbacks into presses, clicks, switched toggles and slider values. Touches and
 * code change a value through the same setter, which stores it before firing the event, so
 * handlers already see the new state.
 */
#include "platform/ui/Control.h"

#include "platform/ui/Image.h"

namespace tk {

void Control::OnPointerDown(const PointerEvent&) {
    if (interactable && ++fingers == 1) onPress.Fire();
}

void Control::OnPointerUp(const PointerEvent&) {
    // Does not ask for interactable, so a control disabled while held still releases. Lifts whose
    // press was not counted are ignored.
    if (fingers > 0 && --fingers == 0) onRelease.Fire();
}

void Button::OnClick(const PointerEvent&) {
    if (interactable) onClick.Fire();
}

void Toggle::SetOn(bool value) {
    SetActive(checkmark, value);
    if (std::exchange(on, value) != value) onValueChanged.Fire(value);
}

void Toggle::OnClick(const PointerEvent&) {
    if (interactable) SetOn(!on);
}

void Slider::SetValue(float newValue) {
    const float before = std::exchange(value, Clamp(newValue, minValue, maxValue));
    Show();
    if (value != before) onValueChanged.Fire(value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    // Moves the value to the finger at once, without waiting for a drag.
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    const RectTransform& rail = RectTransform::Of(handle ? *handle->object().Parent() : object());
    const auto local = rail.ScreenToLocal(event.position);
    if (!interactable || !local) return;
    // On a rail from -100 to 100, a finger at 50 is a share of 0.75, which is 7.5 in a range of 0
    // to 10.
    SetValue(Lerp(minValue, maxValue, InverseLerp(rail.LocalRect().x, rail.LocalRect().Max().x, local->x)));
}

void Slider::Show() {
    const float share = InverseLerp(minValue, maxValue, value);
    if (fill) fill->SetFillAmount(share);
    if (handle) handle->SetAnchors({share, 0.5f}, {share, 0.5f});
}

}  // namespace tk
