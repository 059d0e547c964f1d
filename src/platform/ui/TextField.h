#pragma once

#include <string>

#include "platform/input/Input.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

namespace tk {

/// One line of typed text. Tab moves on to the next field of the canvas, Enter submits.
class TextField : public Control {
public:
    /// Shows dots in place of the characters.
    bool masked = false;
    std::size_t characterLimit = 254;

    /// Left-aligned, on one line. It shows as much of the text as fits around the caret.
    Ref<Label> label;
    /// Shown while the field is empty.
    Ref<SceneObject> placeholder;
    /// Anchored at the left of `label`.
    Ref<RectTransform> caret;

    Event<const std::string&> onValueChanged, onSubmit;

    const std::string& Text() const { return text; }
    /// Fires `onValueChanged` when the text changes.
    void SetText(std::string_view newText);

    bool IsFocused() const;
    void Focus();
    /// What the interface hands to the focused field.
    void Type(const Keystroke& stroke);

    void OnPointerDown(const PointerEvent& event) override;

private:
    void OnEnable() override { Show(); }
    void OnDisable() override;
    void Update() override;
    void Replace(std::size_t from, std::size_t count, std::string_view typed);
    void FocusNeighbour(int step);
    void Show();

    std::string text;
    std::size_t caretIndex = 0;  ///< in characters
    float blinkStart = 0;
    bool shownFocused = false;
};

}  // namespace tk
