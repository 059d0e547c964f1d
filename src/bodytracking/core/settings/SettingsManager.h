#pragma once

#include <map>

#include "bodytracking/core/settings/SettingsRows.h"

namespace tk::body {

/// The settings menu's registry. Components add their settings while they are enabled, so it must wake before them.
/// Edits are live at once, and announced at Apply. Nothing is stored.
class SettingsManager : public Component {
public:
    using SettingChanged = Event<const std::string&>;
    using State = std::map<std::string, SettingValue>;

    static inline Singleton<SettingsManager> Instance;
    /// Carries the setting's name. Like the registry, it outlives scenes.
    static inline const DeviceLocal<SettingChanged> OnSettingChanged;

    Ref<SceneObject> settingsMenuContent;
    Template dropdownRowTemplate;               ///< of a DropdownSettingsUI
    Template floatRowTemplate, intRowTemplate;  ///< of a TextInputSettingsUI
    Template boolRowTemplate;                   ///< of a ToggleSettingsUI

    // An empty or taken name is logged and refused.
    void AddSetting(FloatSetting& setting);
    void AddSetting(IntSetting& setting);
    void AddSetting(BoolSetting& setting);
    void AddSetting(IntByStringSetting& setting, const std::vector<std::string>& options);
    template <class Enum>
    void AddSetting(EnumSetting<Enum>& setting) {
        AddDropdown(setting, {kEnumNames<Enum>.begin(), kEnumNames<Enum>.end()}, static_cast<int>(setting.Value()));
    }
    static void AddSetting(ISettingsContainer& container, ISettingsUser& user);

    // These also work after the manager is gone.
    static void RemoveSetting(const std::string& name);
    static void RemoveSetting(const RuntimeSetting& setting) { RemoveSetting(setting.name); }
    static void RemoveSetting(ISettingsContainer& container) { container.DeregisterMenuSettings(); }

    /// Announces each value that differs from the last Apply's, then tells each of their users once.
    static void Apply();
    static void RefreshDisplay();
    static State GetCompleteSettingsState();

    static bool HasSetting(const std::string& name);
    static float GetFloat(const std::string& name, float fallback);
    static int GetInt(const std::string& name, int fallback);
    static bool GetBool(const std::string& name, bool fallback);
    static void SetFloat(const std::string& name, float value) { SetValue(name, value); }
    static void SetInt(const std::string& name, int value) { SetValue(name, value); }
    static void SetBool(const std::string& name, bool value) { SetValue(name, value); }

private:
    void Awake() override;

    template <class Row, class... Values>
    void AddRow(const Template& rowTemplate, RuntimeSetting& setting, const Values&... start);
    void AddDropdown(RuntimeSetting& setting, const std::vector<std::string>& options, int chosen);
    static void SetValue(const std::string& name, const SettingValue& value);
};

/// Opens and closes the settings menu, and switches between its windows.
class DebugMenus : public Component {
public:
    Ref<SceneObject> menuToggle;  ///< the menu's panel
    std::vector<Ref<SceneObject>> windows;

    bool MenusOpen() const { return menuToggle->IsActive(); }
    /// Closing applies the settings.
    void OnPressMenuButton();
    void OnMenuDropdownValueChanged(int index);

private:
    void Start() override { StartRoutine(ShowFirstWindow()); }
    Routine ShowFirstWindow();
};

}  // namespace tk::body
