#pragma once

#include "bodytracking/core/adapters/BackendAdapter.h"
#include "bodytracking/sources/camera/EngineWebCam.h"

namespace tk::body {

/// While enabled, and once it is permitted, runs the camera chosen in the settings menu and provides its frames.
class EngineWebCamBackend : public Component, public ISettingsUser, public Forwarding<IImageFrameProvider> {
public:
    bool autoStart = true;  ///< not read: being enabled starts it
    WebCamSettings cameraSettings;

    void Ready();
    void Stop();
    void OnSettingsApplied() override;

    int GroupSize() const override { return 1; }
    int DataCount() const override { return 1; }

private:
    using Cameras = TableGroup<EngineWebCam>;

    class ImageFrameAdapter : public BackendAdapter<Cameras, ImageFrameIndex, ImageFrame> {
    public:
        ImageFrameAdapter(Component& backend, Cameras& cameras) : BackendAdapter(1, backend), data(cameras) {}

    private:
        void SelfReady(int group) override {
            Element(group, 0).Hook(data.Get(group, 0).Texture(), &data.Get(group, 0));
        }
        void SelfDispose(int group) override { DisposeElements(group); }
        void SelfUpdate(int, const Cameras&) override {}  // the texture is live

        Cameras& data;
    };

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    Routine ReadyWhenPrepared();
    static Routine AskPermission();
    EngineWebCam& Camera() { return cameras.Get(0, 0); }

    /// Shared by all who wait for the answer, so that the user is asked once.
    static inline const DeviceLocal<std::weak_ptr<void>> _PermissionLock;  // NOLINT(bugprone-reserved-identifier)
    static inline const DeviceLocal<bool> _IsPermitted;                    // NOLINT(bugprone-reserved-identifier)

    RoutineHandle readyingRoutine;
    Cameras cameras{1, 1};
    std::optional<ImageFrameAdapter> imageFrameAdapter;
};

}  // namespace tk::body
