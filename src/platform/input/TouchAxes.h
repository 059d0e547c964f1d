#pragma once

#include <map>
#include <string>

#include "platform/device/Device.h"

namespace tk {

/// Named axes from -1 to 1 that on-screen controls write and game code reads. One that nobody writes reads 0.
class TouchAxes : public System {
public:
    static TouchAxes& Current() { return Device::Current().Get<TouchAxes>(); }

    void Set(std::string_view axis, float value);
    float Raw(std::string_view axis) const;
    /// Follows the raw value, crossing from the middle to an end in an eighth of a second.
    float Smoothed(std::string_view axis) const;

    void Run(Phase phase) override;

private:
    struct Axis {
        float raw = 0, smoothed = 0;
    };
    Axis Read(std::string_view axis) const;

    std::map<std::string, Axis, std::less<>> axes;
};

}  // namespace tk
