#pragma once

#include "bodytracking/core/settings/RuntimeSetting.h"
#include "platform/scene/Routine.h"

namespace tk::body {

class IVideoSourceSettings {
public:
    virtual ~IVideoSourceSettings() = default;
    virtual int RequestedWidth() const = 0;
    virtual int RequestedHeight() const = 0;
    virtual int RequestedFrameRate() const = 0;
};

class IWebcamSettings : public IVideoSourceSettings {
public:
    virtual int WebcamDeviceIndex() const = 0;
};

/// The camera's rows in the settings menu.
class WebCamSettings : public ISettingsContainer, public IWebcamSettings {
public:
    IntByStringSetting cameraIndex{"WebCam Index", 0};
    IntSetting width{"WebCam Width", 640}, height{"WebCam Height", 480};
    FloatSetting frameRate{"WebCam Frame Rate", 30};

    ~WebCamSettings() override { delayedAdd.Stop(); }

    int WebcamDeviceIndex() const override { return cameraIndex.Value(); }
    int RequestedWidth() const override { return width.Value(); }
    int RequestedHeight() const override { return height.Value(); }
    int RequestedFrameRate() const override;

    void Hook(ISettingsUser& user) override;
    /// The choice of camera follows as soon as there is one to choose.
    void RegisterMenuSettings() override;
    void DeregisterMenuSettings() override;

private:
    std::array<RuntimeSetting*, 4> All() { return {&cameraIndex, &width, &height, &frameRate}; }
    Routine AddCameraChoice();

    RoutineHandle delayedAdd;
    bool deactivated = false;
};

}  // namespace tk::body
