#pragma once

#include <map>

#include "platform/input/Joysticks.h"

struct _SDL_Joystick;  // NOLINT(bugprone-reserved-identifier)
union SDL_Event;

namespace tk::backends {

/// Opens wheels and joysticks as they are plugged in, and passes on what they do.
class JoystickWatcher {
public:
    JoystickWatcher();
    ~JoystickWatcher();
    JoystickWatcher(const JoystickWatcher&) = delete;
    JoystickWatcher& operator=(const JoystickWatcher&) = delete;

    bool IsReady() const { return ready; }
    /// Ignores events of other kinds.
    void Report(const SDL_Event& event, Joysticks& joysticks);

private:
    void Open(int deviceIndex, Joysticks& joysticks);
    void Close(int id, Joysticks& joysticks);

    bool ready;
    std::map<int, _SDL_Joystick*> opened;
};

}  // namespace tk::backends
