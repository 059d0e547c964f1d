#pragma once

#include <vector>

#include "platform/motion/FollowCamera.h"
#include "platform/motion/Spline.h"
#include "platform/render/Camera.h"

namespace tk::race {

class GameManager;

/// Raises and lowers the follow camera as the kart passes the triggers tagged "cameraCollider".
class CameraManager : public Component {
public:
    Ref<FollowCamera> vcam;
    float speed = 2;

private:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    Routine AdjustCameraY(float newY);

    Ref<FollowCamera> transposer;
    float refAngle = 0;  ///< the normal height
};

/// Has its camera see the world 1 / `scale` times as large, without moving anything.
class CameraScaler : public Component {
public:
    float scale = 0.3f;
    bool applyScale = true;

private:
    void Awake() override { cam = object().Get<Camera>(); }
    void LateUpdate() override;

    Ref<Camera> cam;
};

/// The opening ride: shows its cameras one after another, each for the length of its own spline.
class CinematicManager : public Component {
public:
    std::vector<Ref<SceneObject>> cameras;
    float delayBetweenSplines = 0;

private:
    void Start() override;
    Routine Ride();

    std::vector<Ref<SplineAnimator>> splines;
    Ref<GameManager> gameManager;
};

}  // namespace tk::race
