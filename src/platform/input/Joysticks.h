#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace tk {

/// A racing wheel, game pad or stick.
struct Joystick {
    struct Axis {
        std::string name;  ///< such as "stick/x" or "hat/y"
        float value = 0;   ///< -1 to 1
    };
    struct Button {
        std::string name;
        bool held = false;
        bool pressed = false;  ///< in this frame
    };

    int id = 0;
    std::string name;
    std::string layout = "Joystick";
    std::string description;
    std::vector<Axis> axes;
    std::vector<Button> buttons;
};

class Joysticks;

/// Reads the joysticks that it holds as the actions "Steer", "ShiftUp", "ShiftDown", "Restart" and "Boost", numbered
/// in that order. An action reads 0 while its map is off, and for a joystick that has been unplugged.
class InputPlayer {
public:
    explicit InputPlayer(Joysticks& all) : joysticks(all) {}

    bool HasJoystick(int id) const { return held.contains(id); }
    /// Takes it away from any other player.
    void AddJoystick(int id);
    void EnableMaps(std::string category) { enabledMaps.insert(std::move(category)); }

    /// With several joysticks, the one that is pushed furthest counts.
    float Axis(int action) const;
    float Axis(std::string_view action) const;
    bool Pressed(std::string_view action) const;

private:
    friend class Joysticks;

    Joysticks& joysticks;
    std::set<int> held;
    std::set<std::string, std::less<>> enabledMaps;
};

/// The joysticks that are plugged in, and the players who hold them.
class Joysticks : public System {
public:
    static Joysticks& Current() { return Device::Current().Get<Joysticks>(); }

    /// False when the system's joystick service could not be started.
    bool isReady = true;
    SceneEvent onConnected, onDisconnected;
    Event<const Joystick&, const Joystick::Axis&> onAxisChanged;

    /// In the order plugged in. Keep a joystick's id, not its address.
    const std::vector<Joystick>& All() const { return all; }
    const Joystick* Find(int id) const;
    /// Null for a player that does not exist.
    InputPlayer* Player(int id);

    // What the system reports; it becomes readable in the next frame.
    void ReportConnected(Joystick joystick);
    void ReportDisconnected(int id);
    void ReportAxis(int id, std::size_t axis, float value);
    void ReportButton(int id, std::size_t button, bool down);

    void Run(Phase phase) override;

private:
    friend class InputPlayer;
    void Report(int id, std::function<void(Joystick&)> change);

    std::vector<Joystick> all;
    std::array<InputPlayer, 2> players{InputPlayer(*this), InputPlayer(*this)};
    std::vector<std::function<void()>> reports;
};

}  // namespace tk
