/*
 * Connects the demo scene's helpers to input: one action steps through the car's cameras, another
 * reloads the scene, and Escape frees the captured cursor.
 */
#include "carcontroller/DemoHelpers.h"

#include "platform/input/Input.h"
#include "platform/input/InputActions.h"

namespace tk::Kestrine {
namespace {

void CaptureCursor(bool captured) {
    Screen& screen = Device::Current().screen;
    screen.cursorLocked = captured;
    screen.cursorVisible = !captured;
}

}  // namespace

void KestrineCameraController::Awake() {
    InputActions::Listen(*this, "OnSwitchCamera", &KestrineCameraController::OnSwitchCamera);
    currentCameraView = CameraViews::close;
    SetCameraView(currentCameraView);
}

void KestrineCameraController::SetCameraView(CameraViews view) {
    // The view's number is the index: close is 1, so only cameras[1] stays on.
    for (int i = 0; i < std::ssize(cameras); ++i) SetActive(cameras[i], i == static_cast<int>(view));
}

void KestrineCameraController::OnSwitchCamera() {
    const int next = static_cast<int>(currentCameraView) + 1;
    // Wraps past the last camera: with three, view 2 is followed by 3 % 3 = 0. An empty list skips
    // the remainder, which would divide by zero.
    currentCameraView = static_cast<CameraViews>(cameras.empty() ? next : next % std::ssize(cameras));
    SetCameraView(currentCameraView);
}

void HideCursor::Awake() { CaptureCursor(true); }

void HideCursor::Update() {
    if (Input::Current().KeyPressed("Escape")) CaptureCursor(false);
}

void HideCursor::OnDestroy() { CaptureCursor(false); }

void Restart::Awake() { InputActions::Listen(*this, "OnRestart", &Restart::OnRestart); }

}  // namespace tk::Kestrine
