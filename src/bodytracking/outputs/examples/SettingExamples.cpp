/*
 * Shows runtime settings from both sides: components that own settings add them to the manager and
 * remove them on disable, while others reach settings by name. Changes arrive through a setting's
 * own menu event, through OnSettingsApplied for a whole group, or through the manager's event,
 * which passes on only a name. Code that goes by name checks first that the setting exists, since
 * its owner may not have added it.
 */
#include "bodytracking/outputs/examples/SettingExamples.h"

#include "bodytracking/core/LocalGraphHelpers.h"
#include "bodytracking/core/Logger.h"

namespace tk::body {

void GameSettingExample::Listen(const Tracked& subscriber) {
    SettingsManager::Instance->AddSetting(someSetting);
    someSetting.ValueChangedInMenu.Add(subscriber, [this](const SettingValue& value) {
        if (value != someSetting.GetValue())
            LogError("Values were not the same, this should never be called (bug if it is)!");
        Say("The new value is: " + ToText(value));
    });
}

void GameSettingExample::OnDisable() {
    // The base class has its own work to do on disable, so the override must keep this call.
    Example::OnDisable();
    SettingsManager::RemoveSetting(someSetting);
}

// A setting added to the group needs a line here and in both the register and deregister methods
// below.
void AdvancedGameSettingUse::SettingsGroup::Hook(ISettingsUser& user) {
    setting1.Hook(user);
    setting2.Hook(user);
}

void AdvancedGameSettingUse::SettingsGroup::RegisterMenuSettings() {
    SettingsManager::Instance->AddSetting(setting1);
    SettingsManager::Instance->AddSetting(setting2);
}

void AdvancedGameSettingUse::SettingsGroup::DeregisterMenuSettings() {
    SettingsManager::RemoveSetting(setting1);
    SettingsManager::RemoveSetting(setting2);
}

void AdvancedGameSettingUse::OnSettingsApplied() {
    // The float is rounded before comparing: 3 and 2.8 match, while 3 and 3.6 do not, as 3.6
    // becomes 4.
    const bool match = settings.setting1.Value() == RoundToInt(settings.setting2.Value());
    Say(match ? "Both settings match when rounded!" : "Both settings do not match when rounded!");
}

void AnySettingUpdatedExample::Start() {
    Say(ToText(SettingsManager::GetFloat("LocalGraphPose Min Tracking Confidence", 0)));
    SettingsManager::SetBool("LocalGraphPose Perspective Flip", true);
}

void AnySettingUpdatedExample::Listen(const Tracked& subscriber) {
    SettingsManager::OnSettingChanged->Add(subscriber, [this](const std::string& name) { OnSettingChanged(name); });
}

void AnySettingUpdatedExample::OnSettingChanged(const std::string& name) const {
    // Sends each line both to the log and to the display.
    const auto say = [this](const std::string& line) {
        Logger::LogInfo(line);
        SetText(display, line);
    };
    say("Setting Change Occurred: " + name);
    // Every change is reported above, but only the camera setting is looked up further.
    if (name != cameraSettingExample) return;
    if (!SettingsManager::HasSetting(name)) {
        return LogWarning("There is no setting {}, its possible that this isnt the hand example tracking scene.", name);
    }
    const int index = SettingsManager::GetInt(name, -1);
    say(fmt::format("Camera is: {}", index));
    say("Camera name: " + LocalGraphHelpers::GetCameraName(index));
}

// Looks again each frame, so the order in which components start doesn't matter. If the setting is
// never added, the routine keeps waiting.
Routine ChangeGameSettingExample::ChangeOnceItExists() {
    while (!SettingsManager::HasSetting(settingNameTarget)) co_await NextFrame();
    SettingsManager::SetInt(settingNameTarget, 1);
    Say("Set " + settingNameTarget + " successfully");
    // Comes after SetInt so that the new value is part of what is applied.
    SettingsManager::Apply();
}

}  // namespace tk::body
