/*
 * Queues what is reported and turns it into per-frame state in Run. Each Input phase first ages
 * the old state, then applies reports in order until one would hide a change that this frame has
 * yet to show. That report and all behind it stay queued, so order is kept across kinds of input.
 * Gravity bypasses the queue and counts at once.
 */
#include "platform/input/Input.h"

#include "platform/math/Quat.h"

namespace tk {
namespace {

constexpr float kArrowKeyRoll = 20;

}  // namespace

float Input::Axis(std::string_view axis) const {
    const auto either = [this](std::string_view a, std::string_view b) { return KeyHeld(a) || KeyHeld(b) ? 1.f : 0.f; };
    // Opposite directions held together cancel out to 0.
    if (axis == "Horizontal") return either("Right", "D") - either("Left", "A");
    if (axis == "Vertical") return either("Up", "W") - either("Down", "S");
    return 0;
}

Vec3 Input::Acceleration() const {
    const float roll = (KeyHeld("Right") ? kArrowKeyRoll : 0) - (KeyHeld("Left") ? kArrowKeyRoll : 0);
    return Quat::AngleAxis(roll, kForward) * acceleration;
}

void Input::ReportTouch(int fingerId, TouchPhase phase, Vec2 position) {
    if (IsFinite(position)) reports.emplace_back(Touch{fingerId, phase, position});
}

void Input::ReportMouseMove(Vec2 position, Vec2 delta) { reports.emplace_back(MouseMove{position, delta}); }

void Input::ReportKey(std::string key, bool down) { reports.emplace_back(KeyChange{std::move(key), down}); }

void Input::ReportText(std::string text) { reports.emplace_back(Keystroke{.text = std::move(text)}); }

void Input::ReportAcceleration(Vec3 gravity) {
    if (IsFinite(gravity)) acceleration = gravity;
}

void Input::ReportRoll(float degrees) { ReportAcceleration(Quat::AngleAxis(degrees, kForward) * -kUp); }

void Input::Run(Phase phase) {
    if (phase != Phase::Input) return;
    // A lifted touch has been readable for one frame by now. It must go before new reports are
    // applied, or the same finger could not begin again.
    std::erase_if(touches, [](const Touch& touch) { return touch.IsLifted(); });
    // Leaving out the delta resets it, so that it sums up one frame only.
    for (Touch& touch : touches) touch = {touch.fingerId, TouchPhase::Stationary, touch.position};
    keystrokes.clear();
    pressed.clear();
    released.clear();
    mouseDelta = {};
    // A refused report stays at the front. The clearing above removes what blocked it, so it gets
    // through in the next frame.
    while (!reports.empty() && std::visit([this](const auto& report) { return Apply(report); }, reports.front())) {
        reports.pop_front();
    }
    // Comes after the reports, so a touch overrides mouse moves; without touches the last position
    // stays.
    if (!touches.empty()) pointer = touches.front().position;
}

bool Input::Apply(const Touch& report) {
    const auto touch = std::ranges::find(touches, report.fingerId, &Touch::fingerId);
    if (touch == touches.end()) {
        // A finger that is not known can only begin; its other reports are used up without effect.
        if (report.phase == TouchPhase::Began) touches.push_back(report);
        return true;
    }
    // A new touch keeps Began for a whole frame, so even a move waits. If Began and Ended come
    // together, the first frame shows Began and the second Ended.
    if (touch->phase == TouchPhase::Began || touch->IsLifted()) return false;
    // Several moves in a frame add up: x going from 10 to 14 to 20 gives a delta of 10.
    touch->delta += report.position - touch->position;
    touch->position = report.position;
    touch->phase = report.IsLifted() ? report.phase : TouchPhase::Moved;
    return true;
}

bool Input::Apply(const MouseMove& report) {
    pointer = report.position;
    mouseDelta += report.delta;
    return true;
}

bool Input::Apply(const KeyChange& report) {
    // One change per key and frame: down, up, down within one frame takes three frames to play
    // out.
    if (pressed.contains(report.key) || released.contains(report.key)) return false;
    if (report.down) {
        // A repeat finds the key already held, so it adds a keystroke but no new press.
        if (held.insert(report.key).second) pressed.insert(report.key);
        keystrokes.push_back({.key = report.key});
    } else if (held.erase(report.key) > 0) {
        released.insert(report.key);
    }
    return true;
}

bool Input::Apply(const Keystroke& report) {
    keystrokes.push_back(report);
    return true;
}

}  // namespace tk
