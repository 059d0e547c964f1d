#pragma once

#include "platform/render/Camera.h"
#include "race/track/TrackCameras.h"

/// Small components for checking that an AR scene draws and answers as it should.
namespace tk::spectator {

/// Forces the main camera onto one renderer, without post-processing, which would tint the real room as well.
class ARHealthCheck : public Component {
public:
    int rendererIndex = 0;

private:
    void Awake() override;
};

/// Logs the name of whatever is touched.
class ARTouchRaycast : public Component {
public:
    Ref<Camera> arCamera;  ///< the main camera unless set
    LayerMask interactableLayer = kAllLayers;

private:
    void Update() override;
};

class ButtonTest : public Component {
public:
    void OnClick() const { Log("Click"); }
};

/// Shows the AR world at another scale without moving anything, as its twin does on the track.
class CameraCoordinateScaler : public race::CameraScaler {};

}  // namespace tk::spectator
