/*
 * Animates canvas objects by writing RectTransform::drawnScale, from routines stepped by frame
 * time in PopIn and Squash and from the clock in Pulse. Each write replaces the whole scale, so
 * effects on the same object don't blend.
 */
#include "scenes/look/Flourishes.h"

#include "platform/audio/AudioSource.h"

namespace tk::scenes {

void PopIn::OnEnable() { StartRoutine(Grow()); }

Routine PopIn::Grow() {
    RectTransform& rect = RectTransform::Of(object());
    for (float left = 1; left > 0; left -= FrameTime() / seconds) {
        // Runs from 1 at the start through 0 at left = 0.69 to about -0.15 at 0.46; with
        // startScale 0.7 the size peaks near 1.05.
        const float shortfall = left * left * (3.2f * left - 2.2f);  // below zero near the end: the overshoot
        rect.drawnScale = Vec2{1, 1} * (1 - (1 - startScale) * shortfall);
        co_await NextFrame();
    }
    rect.drawnScale = {1, 1};
}

void Pulse::Update() {
    RectTransform::Of(object()).drawnScale = Vec2{1, 1} * (1 + amount * std::sin(Time() * beatsPerSecond * 2 * kPi));
}

void Squash::Awake() {
    Control& control = *Ref(object().Get<Control>());
    control.onPress.Add(*this, &Squash::Press);
    control.onRelease.Add(*this, [this] { wobble = StartRoutine(Wobble()); });
}

// Disabling while held or wobbling would otherwise leave the object drawn out of shape.
void Squash::OnDisable() { Show(0); }

void Squash::Press() {
    // A wobble still running would overwrite the squash on its next frame.
    wobble.Stop();
    Show(1);
    PlayClip(AudioClip::Load("sounds/click"));
}

Routine Squash::Wobble() {
    constexpr float kSeconds = 0.35f;
    for (float t = 0; t < 1; t += FrameTime() / kSeconds) {
        // Starts at 1, where Press left it, and swings one and a half times while dying away.
        Show((1 - t) * (1 - t) * std::cos(t * 3 * kPi));
        co_await NextFrame();
    }
    Show(0);
}

void Squash::Show(float squash) { RectTransform::Of(object()).drawnScale = {1 + 0.03f * squash, 1 - 0.13f * squash}; }

}  // namespace tk::scenes
