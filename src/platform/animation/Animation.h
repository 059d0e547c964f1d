#pragma once

#include <memory>
#include <vector>

#include "platform/device/Device.h"

namespace tk {

class Animator;
class Tween;

/// Advances a device's animators, then its tweens.
class Animation : public System {
public:
    static Animation& Current() { return Device::Current().Get<Animation>(); }

    void Enlist(Animator& animator);
    Tween& Adopt(std::shared_ptr<Tween> tween) { return *tweens.emplace_back(std::move(tween)); }
    std::vector<Tween*> TweensOf(const Tracked& target) const;

    void Run(Phase phase) override;

private:
    std::vector<Ref<Animator>> animators;
    std::vector<std::shared_ptr<Tween>> tweens;
};

}  // namespace tk
