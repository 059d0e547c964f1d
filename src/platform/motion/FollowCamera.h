#pragma once

#include "platform/render/Camera.h"

namespace tk {

/// Trails its object's camera behind a target. It follows the target's heading only, so the horizon stays level.
class FollowCamera : public Component {
public:
    Ref<Transform> follow;
    Vec3 followOffset{0, 2, -5};  ///< From the target, turned by its heading.
    Vec3 aimOffset{0, 1, 0};      ///< Where the camera looks, measured the same way.
    float fieldOfView = 50;       ///< vertical, degrees
    // Seconds in which the camera makes up about two thirds of a change; 0 is rigid.
    float positionLag = 0.04f, heightLag = 0.15f, headingLag = 0.2f;
    float teleportDistance = 10;  ///< A target that jumps further than this in one frame is cut to.

    /// Catches up with the target in the next late frame.
    void Snap() { hasCaughtUp = false; }
    /// Rattles the picture by up to `strength` world units, dying away over `seconds`.
    void Shake(float strength, float seconds);

private:
    void OnEnable() override;
    void LateUpdate() override;
    Vec3 ShakeOffset() const;

    Ref<Camera> camera;
    Vec3 anchor, lastTarget;
    float heading = 0;
    float shakeStrength = 0, shakeSeconds = 0, shakeLeft = 0;
    bool hasCaughtUp = false;
};

/// Shakes the scene's follow cameras on request.
class ImpulseSource : public Component {
public:
    float strength = 0.08f;
    float seconds = 0.3f;

    void GenerateImpulse() const;
};

}  // namespace tk
