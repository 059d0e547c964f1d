/*
 * Runs the clock, the orientation watch and the frame-rate count that body tracking shares. While
 * Instance is set, another component's Awake returns before creating anything, so Update ignores
 * that component and OnDestroy finds no generated object to destroy.
 */
#include "bodytracking/core/Bodyloom.h"

#include "bodytracking/core/Logger.h"

namespace tk::body {

Bodyloom& Bodyloom::Main() {
    if (!Instance) throw std::logic_error("Body tracking was used before its main component, Bodyloom, had woken.");
    return *Instance;
}

void Stopwatch::Start() { startedAt = Device::Current().clock.realTime; }

double Stopwatch::Elapsed() const { return Device::Current().clock.realTime - startedAt; }

float Bodyloom::GetElapsedTime() {
    Main();  // throws before the clock has started
    return static_cast<float>(watch->Elapsed());
}

void Bodyloom::Awake() {
    if (Instance) return Logger::LogError("There should only be one Bodyloom script in a scene at a time.");
    lastOrientation = Device::Current().screen.orientation;
    watch->Start();
    generated = scene().Create("--Bodyloom Generated--");
    generated->KeepAcrossLoads();
    Instance = this;
    object().KeepAcrossLoads();
    Logger::LogKey("Starting...");
    CallAfter("HidePuppet", 1, &Bodyloom::HidePuppet);
}

void Bodyloom::Update() {
    if (Instance.Get() != this) return;
    const tk::ScreenOrientation current = Device::Current().screen.orientation;
    // Stored before the event fires, so a handler that calls ScreenOrientation() already reads the
    // new value.
    const tk::ScreenOrientation last = std::exchange(lastOrientation, current);
    if (current != last) OnScreenOrientationChanged.Fire(last, current);

    ++fpsCounter;
    secondTimer += FrameTime();
    if (secondTimer < 1) return;
    // Divides by the time that really passed, not by one second: 30 frames over 1.2 s read as 25.
    // Both counters restart at zero.
    fps = static_cast<float>(std::exchange(fpsCounter, 0)) / std::exchange(secondTimer, 0);
    FrameRateReadingUpdate.Fire(fps);
}

void Bodyloom::OnDestroy() {
    if (generated) generated->Destroy();
}

}  // namespace tk::body
