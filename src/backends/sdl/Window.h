#pragma once

#include <optional>

#include "backends/sdl/JoystickWatcher.h"
#include "platform/device/Device.h"

struct SDL_Window;
struct _SDL_Sensor;  // NOLINT(bugprone-reserved-identifier)
union SDL_Event;

namespace tk::backends {

struct WindowSize {
    int width = 1280, height = 720;
};

/// The game's window with its OpenGL ES context, and the source of a device's touches, keys and tilt.
class Window {
public:
    /// With a size it stays a window, whatever the game asks for. Throws when there is no display.
    Window(std::optional<WindowSize> size, bool smoothEdges);
    ~Window();
    Window(const Window&) = delete;

    /// Hands the device what has happened since the last frame, and carries out its wishes for the screen. False
    /// once the window was closed or the program told to end.
    bool Exchange(Device& device);
    void Present();

private:
    void Report(const SDL_Event& event, Device& device);
    void Apply(const Screen& wanted);
    void OpenAccelerometer();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    _SDL_Sensor* accelerometer = nullptr;
    bool mayGoFullScreen;
    Screen applied;
    JoystickWatcher joysticks;
};

}  // namespace tk::backends
