#pragma once

#include <deque>

#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Control.h"

namespace tk::minigames {

/// What both ways of throwing share. Without its camera, spawn point or template a thrower makes no dart.
class DartThrower : public Component {
public:
    Ref<Camera> arCamera;
    Ref<Transform> spawnPoint;
    Template dartTemplate;
    float missedDartSeconds = 4;  ///< A dart that has not stuck by then is removed.
    SceneEvent onThrown;

protected:
    bool CanThrow() const { return arCamera && spawnPoint && dartTemplate; }
    /// `spin` is radians per second about the camera's right axis.
    SceneObject& Launch(Vec3 direction, float speed, float spin);
};

/// Throws straight ahead, as fast as an upward swipe was.
class ARDartThrowMobile : public DartThrower {
public:
    float throwForceMultiplier = 0.01f;  ///< m/s for each pixel per second
    float maxSpeed = 12;
    float minSwipePixels = 80;
    float minUpwardRatio = 0.5f;

    void ThrowDart(float pixelsPerSecond);

private:
    void Update() override;

    Vec2 touchStartPos;
    float touchStartTime = 0;
    bool tracking = false;
};

/// Throws toward the finger, as fast as it flicked at the end. Holding a button beforehand charges a larger splash.
class ARDartThrowFlick : public DartThrower {
public:
    struct Sample {
        Vec2 pos;
        float time = 0;
    };

    float aimPlaneDistance = 3;
    float flickWindowSeconds = 0.1f;
    float speedMultiplier = 0.01f;  ///< m/s for each pixel per second
    float maxSpeed = 14, minSpeed = 1.5f;
    float minSwipePixels = 30;  ///< in one window

    Ref<Slider> splashSizeSlider;
    float fillSpeed = 0.7f;  ///< per second
    float minSplashMultiplier = 0.6f, maxSplashMultiplier = 2.2f;
    bool resetSliderAfterThrow = true;

    void StartHoldingWhiteButton();
    void StopHoldingWhiteButton();
    void ThrowFromFinger(Vec2 screenPosition, float pixelsPerSecond);
    void TrimOldSamples();
    float ComputeFlickSpeedPixelsPerSec() const;

private:
    void Start() override;
    void Update() override;
    void SetCharge(float share);
    Vec3 AimPoint(Vec2 screenPosition) const;

    std::deque<Sample> samples;
    float currentSplashMultiplier = 1;
    bool isHoldingWhiteButton = false, touchStartedOnUI = false;
};

}  // namespace tk::minigames
