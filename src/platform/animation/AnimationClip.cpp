#include "platform/animation/AnimationClip.h"

namespace tk {

Vec3 AnimationClip::Track::Evaluate(float share) const {
    if (keys.size() < 2) return keys.at(0);
    const float place = Clamp01(share) * static_cast<float>(keys.size() - 1);
    const std::size_t key = std::min(static_cast<std::size_t>(place), keys.size() - 2);
    const float between = place - static_cast<float>(key);
    return Lerp(keys[key], keys[key + 1], eased ? SmoothStep(0, 1, between) : between);
}

AnimationClip& AnimationClip::Loop() {
    loop = true;
    return *this;
}

AnimationClip& AnimationClip::Move(Transform& target, std::vector<Vec3> offsets) {
    tracks.push_back({target, Channel::Position, std::move(offsets)});
    return *this;
}

AnimationClip& AnimationClip::Turn(Transform& target, std::vector<Vec3> degrees) {
    tracks.push_back({target, Channel::Euler, std::move(degrees)});
    return *this;
}

AnimationClip& AnimationClip::Spin(Transform& target, Vec3 degrees) {
    tracks.push_back({target, Channel::Euler, {Vec3{}, degrees}, false});
    return *this;
}

AnimationClip& AnimationClip::Scale(Transform& target, std::vector<Vec3> factors) {
    tracks.push_back({target, Channel::Scale, std::move(factors)});
    return *this;
}

AnimationClip& AnimationClip::Drive(std::function<void(float)> driver) {
    drivers.push_back(std::move(driver));
    return *this;
}

AnimationClip& AnimationClip::At(float share, std::function<void()> call) {
    cues.push_back({share, std::move(call)});
    return *this;
}

}  // namespace tk
