#pragma once

#include "bodytracking/core/settings/RuntimeSetting.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/TextField.h"

namespace tk::body {

/// One row of the settings menu. An edit changes its setting at once. Hooking names the row's control after the
/// setting.
class SettingsUIElement : public Component {
public:
    Ref<Label> nameText;

    bool IsHooked() const { return static_cast<bool>(setting); }
    const std::string& Name() const { return setting->Name(); }
    SettingValue SettingValueObject() const { return setting->GetValue(); }
    bool SettingVisible() const { return setting->Visible(); }
    ISettingsUser* Restartable() const { return setting->Restartable(); }

    /// Changes the setting as an edit would, but not what the control shows.
    void SetValue(const SettingValue& value);

protected:
    void Hook(RuntimeSetting& shown, Control& control);
    void Edit(std::string_view text) const;

private:
    Ref<RuntimeSetting> setting;
};

class DropdownSettingsUI : public SettingsUIElement {
public:
    Ref<Dropdown> dropdown;

    void Hook(RuntimeSetting& shown, const std::vector<std::string>& options, int defaultIndex);
};

class TextInputSettingsUI : public SettingsUIElement {
public:
    Ref<TextField> inputField;

    void Hook(RuntimeSetting& shown, float defaultValue);
};

class ToggleSettingsUI : public SettingsUIElement {
public:
    Ref<Toggle> toggle;

    void Hook(RuntimeSetting& shown, bool defaultValue);
};

}  // namespace tk::body
