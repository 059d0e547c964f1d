#pragma once

#include "platform/render/Camera.h"

namespace tk::race {

/// Turns its back on the main camera, which is the side from which labels and sprites are read.
class LookAtCamera : public Component {
public:
    Ref<Transform> at;

private:
    void OnEnable() override;
    void LateUpdate() override;
};

/// Glides along in front of the camera.
class ARAlwaysInView : public Component {
public:
    Ref<Camera> arCamera;  ///< The main camera, from the start.
    float distanceFromCamera = 1.2f;
    float heightOffset = -0.3f;
    float followSpeed = 6;  ///< per second

private:
    void Start() override { arCamera = Camera::Main(); }
    void LateUpdate() override;
};

}  // namespace tk::race
