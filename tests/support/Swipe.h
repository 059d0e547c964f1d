#pragma once

#include "platform/input/Input.h"

namespace tk::test {

/// Puts a finger down on the current device and moves it evenly for `frames` frames, without lifting it.
inline void Drag(Vec2 from, Vec2 to, int frames = 12) {
    for (int frame = 0; frame <= frames; ++frame) {
        const Vec2 position = Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames));
        Input::Current().ReportTouch(0, frame == 0 ? TouchPhase::Began : TouchPhase::Moved, position);
        Device::Current().Step(1.0 / 60);
    }
}

inline void Lift(Vec2 position, TouchPhase phase = TouchPhase::Ended) {
    Input::Current().ReportTouch(0, phase, position);
    Device::Current().Step(1.0 / 60);
}

/// Lifts the finger while it is still moving, or has the touch cancelled there.
inline void Swipe(Vec2 from, Vec2 to, int frames = 12, TouchPhase end = TouchPhase::Ended) {
    Drag(from, Lerp(from, to, 1 - 1.0f / static_cast<float>(frames)), frames - 1);
    Lift(to, end);
}

}  // namespace tk::test
