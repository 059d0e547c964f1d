#pragma once

#include "platform/scene/Component.h"

namespace tk::body {

/// A monotonic timer on the device's real-time clock, which tests step.
class Stopwatch {
public:
    void Start();
    /// Seconds since the start.
    double Elapsed() const;

private:
    double startedAt = 0;
};

/// The main component of body tracking: it keeps the package clock and hosts the routines of whatever is not a
/// component. It must wake before any adapter is built, and then lives through all scenes.
class Bodyloom : public Component {
public:
    using ScreenOrientationChanged = Event<tk::ScreenOrientation, tk::ScreenOrientation>;  ///< last, current
    using OnFPSUpdate = Event<float>;

    static inline Singleton<Bodyloom> Instance;

    float providerAliveThreshold = 1;  ///< seconds without an update before a group times out
    ScreenOrientationChanged OnScreenOrientationChanged;
    OnFPSUpdate FrameRateReadingUpdate;

    /// `Instance`; throws when no main component has woken.
    static Bodyloom& Main();
    /// Real seconds since the main component woke.
    static float GetElapsedTime();

    float ProviderAliveThreshold() const { return providerAliveThreshold; }
    bool IsProviderLive(float timeSinceLastUpdate) const { return timeSinceLastUpdate < providerAliveThreshold; }
    tk::ScreenOrientation ScreenOrientation() const { return lastOrientation; }
    float FPS() const { return fps; }

    /// The root of what visualisers generate. It outlives scenes, so whoever puts something there also removes it.
    SceneObject& GENERATED() const { return *generated; }
    void HidePuppet() { generated->SetActive(false); }

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    Ref<SceneObject> generated;
    tk::ScreenOrientation lastOrientation{};
    /// The package clock, started when the main component wakes.
    static inline DeviceLocal<Stopwatch> watch;
    float fps = 0;
    int fpsCounter = 0;
    float secondTimer = 0;
};

}  // namespace tk::body
