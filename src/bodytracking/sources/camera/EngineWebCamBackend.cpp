#include "bodytracking/sources/camera/EngineWebCamBackend.h"

#include "bodytracking/core/settings/SettingsManager.h"
#include "platform/device/Permissions.h"

namespace tk::body {
namespace {

constexpr std::string_view kCameraPermission = "android.permission.CAMERA";

}  // namespace

void EngineWebCamBackend::Awake() { ForwardTo(&imageFrameAdapter.emplace(*this, cameras)); }

void EngineWebCamBackend::OnEnable() {
    SettingsManager::AddSetting(cameraSettings, *this);
    Ready();
}

void EngineWebCamBackend::Update() {
    if (Camera().UpdatedThisFrame()) imageFrameAdapter->Update(0, cameras);
}

void EngineWebCamBackend::OnDisable() {
    SettingsManager::RemoveSetting(cameraSettings);
    Stop();
}

void EngineWebCamBackend::Ready() {
    readyingRoutine.Stop();
    readyingRoutine = StartRoutine(ReadyWhenPrepared());
}

void EngineWebCamBackend::Stop() {
    Logger::LogInfo("Disposing the webcam backend.");
    readyingRoutine.Stop();
    if (imageFrameAdapter) imageFrameAdapter->DisposeAll();
    if (Camera().Parameterized()) Camera().Dispose();
}

void EngineWebCamBackend::OnSettingsApplied() {
    Stop();
    Ready();
}

Routine EngineWebCamBackend::ReadyWhenPrepared() {
    co_await AskPermission();
    if (!*_IsPermitted) co_return;

    if (Camera().Parameterized()) Logger::LogError("Camera was already initialized!");
    Camera().Parameterize(*this, cameraSettings);
    Camera().Create();
    while (Camera().Parameterized() && !Camera().IsPrepared()) co_await NextFrame();
    if (Camera().Parameterized()) {
        imageFrameAdapter.value().Ready(0);
    } else {
        Logger::LogError("Failed to initialize WebCam " + TypeName(typeid(cameraSettings.cameraIndex)));
    }
}

Routine EngineWebCamBackend::AskPermission() {
    if (*_IsPermitted) co_return;
    const auto answer = [] { return Permissions::Current().AnswerTo(kCameraPermission); };
    if (answer() != Permissions::Answer::Granted) {
        std::shared_ptr<void> asking = _PermissionLock->lock();
        if (!asking) {
            *_PermissionLock = asking = std::make_shared<bool>();
            Permissions::Current().Request(kCameraPermission);
        }
        co_await Seconds(0.1f);
        while (answer() == Permissions::Answer::None) co_await NextFrame();
    }
    if (answer() == Permissions::Answer::Granted) {
        *_IsPermitted = true;
        co_await EndOfFrame();
    } else {
        LogWarning("Not permitted to use Camera");
    }
}

}  // namespace tk::body
