#include "platform/animation/Animation.h"

#include "platform/animation/Animator.h"
#include "platform/animation/Tween.h"

namespace tk {

void Animation::Enlist(Animator& animator) {
    if (std::ranges::find(animators, &animator, &Ref<Animator>::Get) == animators.end()) {
        animators.emplace_back(animator);
    }
}

std::vector<Tween*> Animation::TweensOf(const Tracked& target) const {
    std::vector<Tween*> found;
    for (const auto& tween : tweens) {
        if (tween->IsPlaying() && tween->target.Get() == &target) found.push_back(tween.get());
    }
    return found;
}

void Animation::Run(Phase phase) {
    if (phase != Phase::Animate) return;
    const float seconds = FrameTime();
    // By index, because a clip event or a tween may start more of either.
    for (std::size_t i = 0; i < animators.size(); ++i) {  // NOLINT
        Animator* animator = animators[i].Get();
        if (animator && animator->IsRunning()) animator->Guarded([&] { animator->Advance(seconds); });
    }
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
        Tween& tween = *tweens[i];
        try {
            tween.Advance(seconds);
        } catch (const std::exception& failure) {
            tween.Kill();
            LogError("exception in a tween: {}", failure.what());
        }
    }
    std::erase_if(animators, [](const auto& animator) { return !animator || !animator->IsRunning(); });
    std::erase_if(tweens, [](const auto& tween) { return !tween->IsPlaying(); });
}

}  // namespace tk
