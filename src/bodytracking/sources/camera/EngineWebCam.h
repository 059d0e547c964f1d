#pragma once

#include "bodytracking/core/ImageFrame.h"
#include "bodytracking/sources/camera/WebCamSettings.h"

namespace tk::body {

/// One camera of the device. It is prepared from its first real picture until its texture is released.
class EngineWebCam : public IVideoSourceProperties {
public:
    /// The settings must last until Dispose.
    void Parameterize(Component& routineOwner, const IWebcamSettings& chosen);
    bool Parameterized() const { return settings != nullptr; }
    /// Opens the camera. When no picture comes in time, the start routine throws.
    void Create();
    void Dispose();

    std::shared_ptr<CameraTexture> Texture() const { return texture && texture->Picture() ? texture : nullptr; }
    bool UpdatedThisFrame() const { return IsPrepared() && texture->UpdatedThisFrame(); }
    int UpdateCounter() const { return texture ? texture->UpdateCount() : 0; }

    std::string Name() const override { return IsPrepared() ? texture->DeviceName() : "N?A"; }
    int Width() const override { return IsPrepared() ? texture->Width() : 0; }
    int Height() const override { return IsPrepared() ? texture->Height() : 0; }
    int FrameRate() const override { return IsPrepared() ? texture->RequestedFrameRate() : 0; }
    bool IsPrepared() const override { return live && Texture(); }
    bool IsPlaying() const override { return IsPrepared() && texture->IsPlaying(); }
    bool IsFrontFacing() const override { return IsPrepared() && webCamDevice.frontFacing; }
    // The platform's cameras deliver their pictures upright.
    bool IsVerticallyFlipped() const override { return false; }
    RotationAngle Rotation() const override { return RotationAngle::Rotation0; }

private:
    Routine Launch();
    void Release();

    Ref<Component> owner;
    VideoCameras::Info webCamDevice;
    std::shared_ptr<CameraTexture> texture;
    const IWebcamSettings* settings = nullptr;
    RoutineHandle initializationRoutine;
    bool live = false;
};

}  // namespace tk::body
