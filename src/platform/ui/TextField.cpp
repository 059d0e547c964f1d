/*
 * Edits one line of text at a caret and shows the part that fits. Typing, deleting and SetText all
 * pass through Replace, which enforces the limit, moves the caret and reports changes. Which field
 * has focus is held by the Interface alone; Update compares that with `shownFocused` and calls
 * Show when it differs. Indices count characters, so the UTF-8 text is decoded before each edit.
 */
#include "platform/ui/TextField.h"

#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Interface.h"

namespace tk {

void TextField::SetText(std::string_view newText) { Replace(0, std::u32string::npos, newText); }

bool TextField::IsFocused() const { return Interface::Current().focusedField.Get() == this; }

void TextField::Focus() {
    Interface::Current().focusedField = this;
    caretIndex = DecodeUtf8(text).size();
    Show();
}

void TextField::Type(const Keystroke& stroke) {
    const std::size_t length = DecodeUtf8(text).size();
    const std::string& key = stroke.key;
    if (!interactable) return;
    if (!stroke.text.empty()) Replace(caretIndex, 0, stroke.text);
    if (key == "Backspace" && caretIndex > 0) Replace(caretIndex - 1, 1, "");
    if (key == "Delete") Replace(caretIndex, 1, "");
    if (key == "Left" && caretIndex > 0) --caretIndex;
    if (key == "Right" && caretIndex < length) ++caretIndex;
    if (key == "Home") caretIndex = 0;
    if (key == "End") caretIndex = length;
    if (key == "Tab") FocusNeighbour(Input::Current().KeyHeld("Left Shift") ? -1 : 1);
    if (key == "Return" || key == "Keypad Enter") {
        // Focus goes first, so that a submit handler can give it to this field again or to
        // another.
        Interface::Current().focusedField = nullptr;
        onSubmit.Fire(std::string(text));
    }
    Show();
}

void TextField::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    if (interactable) Focus();
}

void TextField::OnDisable() {
    if (IsFocused()) Interface::Current().focusedField = nullptr;
}

void TextField::Update() {
    if (IsFocused() != shownFocused) Show();
    // Lit for the first 0.6 of each second. Show restarts the cycle, which keeps the caret visible
    // during typing.
    if (caret) caret->object().SetActive(shownFocused && Repeat(Time() - blinkStart, 1) < 0.6f);
}

void TextField::Replace(std::size_t from, std::size_t count, std::string_view typed) {
    std::u32string characters = DecodeUtf8(text).erase(from, count), added = DecodeUtf8(typed);
    std::erase_if(added, [](char32_t character) { return character < ' '; });
    // Cuts what exceeds the limit: with 250 of 254 characters present, ten typed ones leave four.
    // The inner min stops the subtraction from wrapping when the text is already too long.
    added = added.substr(0, characterLimit - std::min(characters.size(), characterLimit));
    caretIndex = from + added.size();
    const std::string before = std::exchange(text, EncodeUtf8(characters.insert(from, added)));
    Show();
    if (text != before) onValueChanged.Fire(std::string(text));
}

void TextField::FocusNeighbour(int step) {
    const Canvas* canvas = object().GetInParents<Canvas>();
    if (!canvas) return;
    auto fields = canvas->object().GetAllInChildren<TextField>();
    std::erase_if(fields, [](const TextField* field) { return !field->interactable || !field->IsRunning(); });
    const auto own = std::ranges::find(fields, this) - fields.begin();
    // Adding the count keeps the remainder from going negative: among three fields, -1 from index
    // 0 gives 2, and +1 from index 2 gives 0.
    if (!fields.empty()) fields[(own + step + std::ssize(fields)) % std::ssize(fields)]->Focus();
}

void TextField::Show() {
    shownFocused = IsFocused();
    blinkStart = Time();
    SetActive(placeholder, text.empty());
    if (!label) return;

    std::u32string shown = DecodeUtf8(text);
    // Masked before measuring, so that the caret lines up with the dots.
    if (masked) shown.assign(shown.size(), U'•');
    const auto width = [&](std::size_t from, std::size_t to) {
        return Font::Current().Width(std::u32string_view(shown).substr(from, to - from)) * label->style.size;
    };
    const float room = label->rect().Size().x;
    const std::size_t inView = shownFocused ? caretIndex : 0;
    // The window grows left from the caret first, then right into the room left over. With room
    // for five equal characters out of eight, a caret at 6 shows 1 to 5, and one at 2 shows 0 to
    // 4.
    std::size_t first = inView, last = inView;
    while (first > 0 && width(first - 1, last) <= room) --first;
    while (last < shown.size() && width(first, last + 1) <= room) ++last;
    label->text = EncodeUtf8(shown.substr(first, last - first));
    if (caret) caret->SetAnchoredPosition({width(first, inView) + 1, 0});
}

}  // namespace tk
