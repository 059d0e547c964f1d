#pragma once

#include <optional>
#include <string>

#include "platform/ui/Control.h"

namespace tk {

/// A knob that one finger pushes around its rectangle, writing two TouchAxes. It springs back when let go or hidden.
class OnScreenJoystick : public Component, public PointerHandler {
public:
    std::string horizontalAxis = "Horizontal", verticalAxis = "Vertical";
    float travel = 70;  ///< Canvas units from the middle to full deflection.
    Ref<RectTransform> knob;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void OnDisable() override { LetGo(); }
    void LetGo();
    void Deflect(Vec2 axes);

    std::optional<int> finger;
};

}  // namespace tk
