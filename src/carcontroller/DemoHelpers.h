#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace tk::Kestrine {

enum class CameraViews { cockpit, close, far, locked, wheel };

/// Shows one of the car's cameras at a time, beginning with the close one.
class KestrineCameraController : public Component {
public:
    std::vector<Ref<SceneObject>> cameras;  ///< In the order of CameraViews.
    CameraViews currentCameraView = CameraViews::close;

    void SetCameraView(CameraViews view);
    void OnSwitchCamera();

private:
    void Awake() override;
};

/// Hides the mouse cursor and keeps it in the window, until Escape is pressed or the scene ends.
class HideCursor : public Component {
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

/// Loads the scene anew on the restart action.
class Restart : public Component {
public:
    void OnRestart() { Device::Current().LoadScene(scene().Name()); }

private:
    void Awake() override;
};

}  // namespace tk::Kestrine
