/*
 * Ties each kind of menu control to a setting. Hook shows the start value and then listens; from
 * there each change of the control travels as text through Edit to the setting, which parses it.
 */
#include "bodytracking/core/settings/SettingsRows.h"

namespace tk::body {

void SettingsUIElement::SetValue(const SettingValue& value) {
    // Text is the common form that each kind of setting parses. A value that reads the same as the
    // current one fires nothing.
    if (ToText(value) != ToText(SettingValueObject())) Edit(ToText(value));
}

void SettingsUIElement::Hook(RuntimeSetting& shown, Control& control) {
    setting = shown;
    nameText->text = shown.name;
    control.object().name = shown.name;
}

void SettingsUIElement::Edit(std::string_view text) const {
    if (setting) setting->OnSettingUIChanged(text);
}

void DropdownSettingsUI::Hook(RuntimeSetting& shown, const std::vector<std::string>& options, int defaultIndex) {
    SettingsUIElement::Hook(shown, *dropdown);
    std::vector<Dropdown::Option> rows;
    for (const std::string& option : options) rows.push_back({option});
    dropdown->SetOptions(std::move(rows));
    // Set before the listener is added, so showing the start value does not count as an edit.
    dropdown->SetValue(defaultIndex);
    dropdown->onValueChanged.Add(*this, [this](int) { Edit(dropdown->ChosenText()); });
}

void TextInputSettingsUI::Hook(RuntimeSetting& shown, float defaultValue) {
    SettingsUIElement::Hook(shown, *inputField);
    inputField->SetText(ToText(defaultValue));
    inputField->onValueChanged.Add(*this, [this](const std::string& text) { Edit(text); });
}

void ToggleSettingsUI::Hook(RuntimeSetting& shown, bool defaultValue) {
    SettingsUIElement::Hook(shown, *toggle);
    toggle->SetOn(defaultValue);
    toggle->onValueChanged.Add(*this, [this](bool on) { Edit(ToText(on)); });
}

}  // namespace tk::body
