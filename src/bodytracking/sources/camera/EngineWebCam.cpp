#include "bodytracking/sources/camera/EngineWebCam.h"

#include "bodytracking/core/Logger.h"

namespace tk::body {
namespace {

constexpr int kTimeoutFrames = 2000;

}  // namespace

void EngineWebCam::Parameterize(Component& routineOwner, const IWebcamSettings& chosen) {
    owner = routineOwner;
    settings = &chosen;
}

void EngineWebCam::Create() {
    if (Texture()) return Logger::LogError("Webcam must be disposed before being created!", "EngineWebCam");
    if (!Parameterized()) throw std::logic_error("The webcam has no settings yet.");
    initializationRoutine = owner->StartRoutine(Launch());
}

void EngineWebCam::Dispose() {
    initializationRoutine.Stop();
    Release();
    settings = nullptr;
}

Routine EngineWebCam::Launch() {
    const auto devices = CameraDevices();
    const int index = settings->WebcamDeviceIndex();
    if (index < 0 || index >= std::ssize(devices)) {
        Logger::LogError(
            fmt::format("The webcam device {0} is out of range. Detected {1} devices...", index, devices.size()));
        co_return;
    }
    webCamDevice = devices[index];
    Logger::LogInfo("Launching Webcam: " + webCamDevice.name + ".");
    live = false;
    texture = CameraTexture::Play(
        index, {settings->RequestedWidth(), settings->RequestedHeight(), settings->RequestedFrameRate()});

    Log("Waiting for Webcam to load...");
    for (int checks = 0; texture->Width() <= CameraTexture::kPlaceholderSize; ++checks) {
        if (checks > kTimeoutFrames) {
            Release();
            throw std::runtime_error("Failed to start Webcam" + webCamDevice.name);
        }
        co_await NextFrame();
    }
    live = true;
    Logger::LogInfo(fmt::format("Started Webcam: {} successfully @{}x{}", Name(), Width(), Height()));
}

void EngineWebCam::Release() {
    live = false;
    if (const auto held = std::exchange(texture, nullptr)) held->Release();
}

}  // namespace tk::body
