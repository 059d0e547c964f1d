#pragma once

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/device/Device.h"

namespace tk {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen, in pixels from the lower left. The mouse with its left button held is finger 0.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position, delta;

    bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// What was typed, in order: either some text, or a key (repeats included).
struct Keystroke {
    std::string text, key;
};

/// Touches, mouse, keys and tilt as they stand in this frame. A press and its release never share a frame, however
/// close together they came. Keys have their printed names: "A", "1", "Left", "Space", "Return", "Left Shift".
class Input : public System {
public:
    static Input& Current() { return Device::Current().Get<Input>(); }

    const std::vector<Touch>& Touches() const { return touches; }

    /// The first finger, or the mouse: where it is or last was, and its press, hold and release.
    Vec2 PointerPosition() const { return pointer; }
    bool PointerPressed() const { return !touches.empty() && touches.front().phase == TouchPhase::Began; }
    bool PointerHeld() const { return !touches.empty() && !touches.front().IsLifted(); }
    bool PointerReleased() const { return !touches.empty() && touches.front().IsLifted(); }
    /// Pixels that the mouse moved in this frame, also while the cursor is locked.
    Vec2 MouseDelta() const { return mouseDelta; }

    /// The right mouse button is the key "Mouse Right".
    bool KeyHeld(std::string_view key) const { return held.contains(key); }
    bool KeyPressed(std::string_view key) const { return pressed.contains(key); }
    const std::vector<Keystroke>& Keystrokes() const { return keystrokes; }
    /// "Horizontal" or "Vertical": -1, 0 or 1, from the arrow keys and W, A, S, D.
    float Axis(std::string_view axis) const;

    /// Gravity as the phone feels it, in g: (0, -1, 0) when held level. The arrow keys add to the phone's roll.
    Vec3 Acceleration() const;
    bool hasAccelerometer = false;
    bool hasTouchScreen = false;

    // What the window or a script reports; it becomes readable in the next frame.
    void ReportTouch(int fingerId, TouchPhase phase, Vec2 position);
    void ReportMouseMove(Vec2 position, Vec2 delta);
    void ReportKey(std::string key, bool down);
    void ReportText(std::string text);
    void ReportAcceleration(Vec3 gravity);
    /// Degrees clockwise from level.
    void ReportRoll(float degrees);

    void Run(Phase phase) override;

private:
    struct MouseMove {
        Vec2 position, delta;
    };
    struct KeyChange {
        std::string key;
        bool down;
    };
    using Report = std::variant<Touch, MouseMove, KeyChange, Keystroke>;
    using KeySet = std::set<std::string, std::less<>>;

    /// Each is false when the report has to wait for the next frame.
    bool Apply(const Touch& report);
    bool Apply(const MouseMove& report);
    bool Apply(const KeyChange& report);
    bool Apply(const Keystroke& report);

    std::deque<Report> reports;
    std::vector<Touch> touches;
    std::vector<Keystroke> keystrokes;
    KeySet held, pressed, released;
    Vec2 pointer, mouseDelta;
    Vec3 acceleration{0, -1, 0};
};

}  // namespace tk
