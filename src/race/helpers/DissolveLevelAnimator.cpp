/*
 * Fades one material property on a group of renderers. PlayToFull starts the fade and books Off
 * for its end, while PlayTo replaces whatever fade is running.
 */
#include "race/helpers/DissolveLevelAnimator.h"

namespace tk::race {

void DissolveLevelAnimator::Awake() {
    _propId = propertyName;
    for (const auto& renderer : targetRenderers) {
        // On a shared material the fade would show on other objects too.
        if (renderer) renderer->OwnMaterial();
    }
}

void DissolveLevelAnimator::PlayToFull() {
    PlayTo(targetValue, duration);
    CallAfter("Off", duration, &DissolveLevelAnimator::Off);
}

void DissolveLevelAnimator::PlayTo(float value, float time) {
    // Two fades at once would overwrite each other's values.
    _routine.Stop();
    _routine = StartRoutine(Animate(value, time));
}

void DissolveLevelAnimator::Off() {
    for (const auto& renderer : targetRenderers) {
        if (renderer) renderer->object().SetActive(false);
    }
}

Routine DissolveLevelAnimator::Animate(float end, float time) {
    // The first renderer present gives the start value for the whole group.
    const auto first = std::ranges::find_if(targetRenderers, [](const auto& renderer) { return bool(renderer); });
    if (first == targetRenderers.end()) co_return;
    const float start = (*first)->material->GetFloat(_propId);
    // Keeps a time of 0 from dividing by zero.
    const float seconds = std::max(time, 0.0001f);
    for (float t = FrameTime() / seconds; t < 1; t += FrameTime() / seconds) {
        Write(Lerp(start, end, curve.Evaluate(t)));
        co_await NextFrame();
    }
    // The loop stops short of 1, so the exact end value is written here.
    Write(end);
}

void DissolveLevelAnimator::Write(float value) {
    for (const auto& renderer : targetRenderers) {
        if (renderer) renderer->material->SetFloat(_propId, value);
    }
}

}  // namespace tk::race
