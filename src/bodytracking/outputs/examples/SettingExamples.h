#pragma once

#include "bodytracking/core/settings/SettingsManager.h"
#include "bodytracking/outputs/examples/Example.h"

// How game code uses runtime settings.
namespace tk::body {

/// Owns one setting, and hears of each edit at once.
class GameSettingExample : public Example {
public:
    FloatSetting someSetting;

private:
    void Listen(const Tracked& subscriber) override;
    void OnDisable() override;
};

/// Owns a group of settings, and hears of changes when the menu closes.
class AdvancedGameSettingUse : public Example, public ISettingsUser {
public:
    class SettingsGroup : public ISettingsContainer {
    public:
        IntSetting setting1;
        FloatSetting setting2;

        void Hook(ISettingsUser& user) override;
        void RegisterMenuSettings() override;
        void DeregisterMenuSettings() override;
    };

    SettingsGroup settings;

    void OnSettingsApplied() override;

private:
    void OnEnable() override { SettingsManager::AddSetting(settings, *this); }
    void OnDisable() override { SettingsManager::RemoveSetting(settings); }
};

/// Reads and writes other components' settings by name, and hears of every change.
class AnySettingUpdatedExample : public Example {
public:
    std::string cameraSettingExample = "WebCam Index";

private:
    void Start() override;
    void Listen(const Tracked& subscriber) override;
    void OnSettingChanged(const std::string& name) const;
};

/// Sets a setting to 1 as soon as it exists, and applies that.
class ChangeGameSettingExample : public Example {
public:
    std::string settingNameTarget = "WebCam Index";

private:
    void Start() override { StartRoutine(ChangeOnceItExists()); }
    Routine ChangeOnceItExists();
};

}  // namespace tk::body
