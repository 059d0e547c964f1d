#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/input/Joysticks.h"
#include "platform/scene/Component.h"

/// For whoever sets a wheel up: these only log and show what the devices report.
namespace tk::race {

/// Logs the moved axes and held buttons of one joystick, chosen at start.
class JoystickAxisDump : public Component {
    void Start() override;
    void Update() override;

    std::optional<int> joystickId;
};

/// Logs input player 0's steering.
class SteerInputTest : public Component {
    void Update() override;
};

/// Logs each of input player 0's first twenty actions that is away from rest.
class AxisScanner : public Component {
    void Update() override;
};

/// Logs every input device at start.
class ListDevices : public Component {
    void Start() override;
};

/// Shows the well-known axes of the device that looks most like a wheel, chosen at start.
class AndroidAxisProbe : public Component {
    void Start() override;
    void Update() override;

    std::optional<int> joystickId;
};

/// Logs every axis that moves, and shows how far each has ever gone.
class AndroidBindingSniffer : public Component {
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnAxis(const Joystick& joystick, const Joystick::Axis& axis);

    std::map<std::string, float> peaks;  ///< by control path
};

}  // namespace tk::race
