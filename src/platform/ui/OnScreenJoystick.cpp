#include "platform/ui/OnScreenJoystick.h"

#include "platform/input/TouchAxes.h"

namespace tk {

void OnScreenJoystick::OnPointerDown(const PointerEvent& event) {
    if (!finger) finger = event.fingerId;
    OnDrag(event);
}

void OnScreenJoystick::OnDrag(const PointerEvent& event) {
    const auto local = RectTransform::Of(object()).ScreenToLocal(event.position);
    if (finger == event.fingerId && local) Deflect({Clamp(local->x / travel, -1, 1), Clamp(local->y / travel, -1, 1)});
}

void OnScreenJoystick::OnPointerUp(const PointerEvent& event) {
    if (finger == event.fingerId) LetGo();
}

void OnScreenJoystick::LetGo() {
    if (std::exchange(finger, std::nullopt)) Deflect({});
}

void OnScreenJoystick::Deflect(Vec2 axes) {
    TouchAxes::Current().Set(horizontalAxis, axes.x);
    TouchAxes::Current().Set(verticalAxis, axes.y);
    // The axes reach into the corners, so that full throttle and full lock go together; the knob stays on its disc.
    if (knob) knob->SetAnchoredPosition(axes * (travel / std::max(Length(axes), 1.0f)));
}

}  // namespace tk
