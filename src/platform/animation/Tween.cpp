/*
 * Turns elapsed time into calls of a step function that moves a transform or hands out a number.
 * The creating functions read the start value at once, wrap it in a step and give the tween to the
 * current Animation, returning a reference for chained settings. Advance then feeds the step an
 * eased share of the time until Complete delivers exactly 1. TweenPlayer builds on this to replay
 * one tween from a remembered placement.
 */
#include "platform/animation/Tween.h"

#include "platform/animation/Animation.h"

namespace tk {
namespace {

Tween& Start(const Tracked& target, float seconds, Tween::Step step) {
    return Animation::Current().Adopt(std::make_shared<Tween>(target, seconds, std::move(step)));
}

Tween& Punch(Transform& target, void (Transform::*set)(Vec3), Vec3 rest, Vec3 amount, float seconds, int vibrations,
             float elasticity) {
    // Whole swings make the sine zero at the end: 10 vibrations over 0.5 s give 5. At least one is
    // kept, so the divisor below stays at 0.5 or more.
    const float swings = std::max(1.0f, std::round(static_cast<float>(vibrations) * seconds));
    const auto step = [=, &target](float t) {
        // Full strength lasts until the first peak, so that one reaches the whole amount; then it
        // falls to 0. With 5 swings the peak at t = 0.1 has strength 1, and the backward one at t
        // = 0.3 has 0.7 / 0.9, about 0.78.
        const float strength = Clamp01((1 - t) / (1 - 0.5f / swings));
        const float swing = std::sin(t * swings * kPi) * strength;
        (target.*set)(rest + amount * (swing < 0 ? swing * Clamp01(elasticity) : swing));
    };
    return Start(target, seconds, step).SetEase(Ease::Linear);
}

}  // namespace

float Eased(Ease ease, float share) {
    const float t = Clamp01(share), left = 1 - t;
    switch (ease) {
        case Ease::Linear: break;
        case Ease::OutQuad: return 1 - left * left;
        case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
        case Ease::OutBack: return 1 + left * left * (1.70158f - 2.70158f * left);
    }
    return t;
}

Tween& Tween::SetEase(Ease value) {
    ease = value;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    onComplete = std::move(call);
    return *this;
}

void Tween::Complete() {
    if (!IsPlaying()) return;
    // Set before the calls below, so that a completion call which completes this tween again
    // returns at once instead of recursing.
    ended = true;
    step(1);
    if (onComplete) onComplete();
}

void Tween::Advance(float frameTime) {
    if (!IsPlaying()) return;
    elapsed += frameTime;
    // The small tolerance spares an extra frame when summed frame times fall just short. A tween
    // of length 0 also ends here, before the division below.
    if (elapsed >= seconds - 1e-4f) {
        Complete();
    } else if (elapsed > 0) {
        step(Eased(ease, elapsed / seconds));
    }
}

Tween& TweenValue(const Tracked& target, float from, float to, float seconds, Tween::Step show) {
    return Start(target, seconds, [=, show = std::move(show)](float t) { show(std::lerp(from, to, t)); });
}

Tween& TweenDelayedCall(const Tracked& target, float seconds, std::function<void()> call) {
    return Start(target, seconds, [](float) {}).OnComplete(std::move(call));
}

Tween& TweenLocalPosition(Transform& target, Vec3 to, float seconds) {
    const Vec3 from = target.LocalPosition();
    // Written from the end backwards, so that t = 1 leaves no rounding error and lands on the
    // target value.
    return Start(target, seconds, [=, &target](float t) { target.SetLocalPosition(to + (from - to) * (1 - t)); });
}

Tween& TweenLocalRotation(Transform& target, Vec3 toEuler, float seconds) {
    const Vec3 from = target.LocalEuler();
    // Offsets from the end angle back to the start, the short way round: from 350 to 10 degrees
    // gives -20, so the turn runs from -10 up to 10.
    const Vec3 back{DeltaAngle(toEuler.x, from.x), DeltaAngle(toEuler.y, from.y), DeltaAngle(toEuler.z, from.z)};
    return Start(target, seconds, [=, &target](float t) { target.SetLocalEuler(toEuler + back * (1 - t)); });
}

Tween& TweenScale(Transform& target, Vec3 to, float seconds) {
    const Vec3 from = target.LocalScale();
    return Start(target, seconds, [=, &target](float t) { target.SetLocalScale(to + (from - to) * (1 - t)); });
}

Tween& PunchPosition(Transform& target, Vec3 amount, float seconds, int vibrations, float elasticity) {
    return Punch(target, &Transform::SetLocalPosition, target.LocalPosition(), amount, seconds, vibrations, elasticity);
}

Tween& PunchScale(Transform& target, Vec3 amount, float seconds, int vibrations, float elasticity) {
    return Punch(target, &Transform::SetLocalScale, target.LocalScale(), amount, seconds, vibrations, elasticity);
}

void CompleteTweens(const Tracked& target) {
    // Completion calls run inside this loop, before the function returns; KillTweens makes none
    // and leaves values where they are.
    for (Tween* tween : Animation::Current().TweensOf(target)) tween->Complete();
}

void KillTweens(const Tracked& target) {
    for (Tween* tween : Animation::Current().TweensOf(target)) tween->Kill();
}

void TweenPlayer::Restart() {
    Transform& target = transform();
    if (playing) playing->Kill();
    // Recorded on the first play only. Otherwise a restart in mid-swing would take the displaced
    // transform for the start, and the object would drift. The placement goes back before create
    // runs, because the tween functions read their start from the transform.
    if (!origin) origin = {{target.LocalPosition(), target.LocalRotation()}, target.LocalScale()};
    target.SetLocalPosition(origin->pose.position);
    target.SetLocalRotation(origin->pose.rotation);
    target.SetLocalScale(origin->scale);
    playing = create(target);
}

void TweenPlayer::RestartById(std::string_view wanted) const {
    for (const auto& component : object().Components()) {
        auto* player = dynamic_cast<TweenPlayer*>(component.get());
        if (player && player->id == wanted) player->Restart();
    }
}

void TweenPlayer::RestartAllById(std::string_view wanted) const {
    for (TweenPlayer* player : scene().FindAll<TweenPlayer>()) {
        if (player->id == wanted) player->Restart();
    }
}

void TweenPlayer::OnEnable() {
    if (playOnWake) Restart();
}

}  // namespace tk
