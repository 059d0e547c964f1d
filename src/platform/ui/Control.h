#pragma once

#include "platform/ui/RectTransform.h"

namespace tk {

/// A finger or the mouse, in screen pixels from the lower left.
struct PointerEvent {
    Vec2 position, delta;
    int fingerId = 0;
};

/// Implemented by a component that wants the touches on its object's rectangle, or on a blocking graphic below it.
/// The object that a finger lands on keeps that finger until it lifts.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    /// Also comes when the object has been hidden meanwhile, so that nothing stays held.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After OnPointerUp, when the finger lifted over the same object.
    virtual void OnClick(const PointerEvent&) {}
};

/// Something to press, drag or type into. On its own it only reports presses: a button to hold down.
class Control : public Component, public PointerHandler {
public:
    bool interactable = true;
    /// Drawn pale while not interactable.
    bool mutedWhenUnusable = true;
    SceneEvent onPress, onRelease;

    bool IsPressed() const { return fingers > 0; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    int fingers = 0;
};

class Button : public Control {
public:
    SceneEvent onClick;

    void OnClick(const PointerEvent& event) override;
};

class Toggle : public Control {
public:
    /// Shown while the toggle is on.
    Ref<SceneObject> checkmark;
    Event<bool> onValueChanged;

    /// Fires the event when the value changes.
    void SetOn(bool value);

    void OnClick(const PointerEvent& event) override;

private:
    bool on = false;
};

class Image;

/// A value chosen along the width of its rectangle.
class Slider : public Control {
public:
    float minValue = 0, maxValue = 1;
    Ref<Image> fill;
    /// Its anchors follow the value across its parent, which is also the stretch that the finger works in.
    Ref<RectTransform> handle;
    Event<float> onValueChanged;

    float Value() const { return value; }
    /// Kept within the range. Fires the event when the value changes.
    void SetValue(float newValue);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void OnEnable() override { Show(); }
    void Show();

    float value = 0;
};

}  // namespace tk
