#include "bodytracking/sources/camera/WebCamSettings.h"

#include "bodytracking/core/Bodyloom.h"
#include "bodytracking/core/LocalGraphHelpers.h"
#include "bodytracking/core/Logger.h"
#include "bodytracking/core/settings/SettingsManager.h"

namespace tk::body {

int WebCamSettings::RequestedFrameRate() const { return RoundToInt(std::trunc(frameRate.Value())); }

void WebCamSettings::Hook(ISettingsUser& user) {
    for (RuntimeSetting* setting : All()) setting->Hook(user);
}

void WebCamSettings::RegisterMenuSettings() {
    deactivated = false;
    delayedAdd = Bodyloom::Main().StartRoutine(AddCameraChoice());
    SettingsManager::Instance->AddSetting(width);
    SettingsManager::Instance->AddSetting(height);
    SettingsManager::Instance->AddSetting(frameRate);
}

void WebCamSettings::DeregisterMenuSettings() {
    deactivated = true;
    delayedAdd.Stop();
    for (const RuntimeSetting* setting : All()) SettingsManager::RemoveSetting(*setting);
}

Routine WebCamSettings::AddCameraChoice() {
    while (!deactivated && !LocalGraphHelpers::HasCameraOptions()) co_await NextFrame();
    if (deactivated) co_return;
    const std::vector<std::string> options = LocalGraphHelpers::GetCameraOptions();
    if (options.empty()) Logger::LogWarning("Failed to find any camera options!");
    SettingsManager::Instance->AddSetting(cameraIndex, options);
}

}  // namespace tk::body
