/*
 * Opens an OpenGL ES window through SDL and moves news between it and a Device. The constructor
 * brings up video, window, context and, where there is one, an accelerometer. Exchange applies the
 * screen wishes, drains the event queue into the window's own Report and the joystick watcher,
 * then writes back the drawable size and what hardware there is. Present shows the drawn frame.
 * Positions reach the input with y pointing up, whereas SDL counts it downwards.
 */
#include "backends/sdl/Window.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/input/Input.h"

namespace tk::backends {
namespace {

// The attributes must be set first, because SDL reads them when it creates the window and its
// context. Zero samples asks for no multisampling.
SDL_Window* OpenWindow(WindowSize size, int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    return SDL_CreateWindow("Tallykart", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
}

/// With no display SDL falls back on drivers that show nothing; those count only when they were asked for.
bool HasDisplay() {
    // Asked after video has started, because SDL names no driver before that.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy");
}

// Whatever is neither a motion nor a press counts as Ended, so callers must pass nothing but
// finger and button events.
TouchPhase PhaseOf(Uint32 type) {
    if (type == SDL_FINGERMOTION) return TouchPhase::Moved;
    return type == SDL_FINGERDOWN || type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended;
}

/// The leak checker runs at exit and names only the libraries still loaded then. Destroying the window unloads
/// the graphics driver, so a sanitized build keeps it, and the suppressions can tell what the driver keeps from ours.
void KeepGraphicsDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* found) {
            const std::string_view path = library->dlpi_name;
            if (path.find("/dri/") != std::string_view::npos)
                static_cast<std::vector<std::string>*>(found)->emplace_back(path);
            return 0;
        },
        &drivers);
    // Nothing new is loaded here: the flags find a library that is already in memory and pin it
    // there until the program ends.
    for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

Window::Window(std::optional<WindowSize> size, bool smoothEdges) : mayGoFullScreen(!size) {
    if (!SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");  // trying it would complain
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Otherwise one finger could arrive twice, as a finger and as a left click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !HasDisplay()) {
        throw std::runtime_error("there is no display to open a window on");
    }
    // Four samples may be more than the display offers; a window without them is then the second
    // try.
    if (smoothEdges) window = OpenWindow(size.value_or(WindowSize{}), 4);
    if (!window) window = OpenWindow(size.value_or(WindowSize{}), 0);
    if (window) context = SDL_GL_CreateContext(window);
    if (!context) throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
    SDL_GL_SetSwapInterval(1);
    OpenAccelerometer();
}

Window::~Window() {
    KeepGraphicsDriverLoaded();
    if (accelerometer) SDL_SensorClose(accelerometer);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::OpenAccelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    // Stops at the first accelerometer that opens; one that fails leaves the pointer null and the
    // search goes on.
    for (int i = 0; i < SDL_NumSensors() && !accelerometer; ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer = SDL_SensorOpen(i);
    }
}

bool Window::Exchange(Device& device) {
    // Goes first, so that a change to full screen can already show in the size read below.
    Apply(device.screen);
    bool open = true;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // Once false it stays false, yet the queue is still emptied.
        open = open && event.type != SDL_QUIT;
        Report(event, device);
        joysticks.Report(event, device.Get<Joysticks>());
    }
    device.Get<Joysticks>().isReady = joysticks.IsReady();
    SDL_GL_GetDrawableSize(window, &device.screen.width, &device.screen.height);
    device.Get<Input>().hasAccelerometer = accelerometer != nullptr;
    device.Get<Input>().hasTouchScreen = SDL_GetNumTouchDevices() > 0;
    return open;
}

void Window::Present() { SDL_GL_SwapWindow(window); }

void Window::Report(const SDL_Event& event, Device& device) {
    Input& input = device.Get<Input>();
    const Vec2 screen = device.screen.Size();
    const auto fromTopLeft = [&](int x, int y) {
        // Pixel rows are counted from 0, hence the 1: in a height of 720, row 0 becomes 719.
        return Vec2{static_cast<float>(x), screen.y - 1 - static_cast<float>(y)};
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input.ReportTouch(0, PhaseOf(event.type), fromTopLeft(event.button.x, event.button.y));
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                input.ReportKey("Mouse Right", event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEMOTION: {
            const Vec2 position = fromTopLeft(event.motion.x, event.motion.y);
            input.ReportMouseMove(position,
                                  {static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)});
            // Dragging with the left button held continues touch 0.
            if (event.motion.state & SDL_BUTTON_LMASK) input.ReportTouch(0, TouchPhase::Moved, position);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // The mouse owns touch 0, so fingers start at 1; the mask keeps SDL's wide id within
            // an int. SDL gives finger positions as fractions: 0.25 from the top of 720 rows
            // becomes 540.
            input.ReportTouch(static_cast<int>(event.tfinger.fingerId & 0xffffff) + 1, PhaseOf(event.type),
                              Scale({event.tfinger.x, 1 - event.tfinger.y}, screen));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: input.ReportKey(SDL_GetKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN); break;
        case SDL_TEXTINPUT: input.ReportText(event.text.text); break;
        // A phone standing upright at rest reads one gravity along its own y, which becomes (1, 0,
        // 0).
        case SDL_SENSORUPDATE:
            // The sensor reports the push against gravity in the upright phone's axes; the game is held sideways.
            input.ReportAcceleration(Vec3{event.sensor.data[1], -event.sensor.data[0], -event.sensor.data[2]} /
                                     SDL_STANDARD_GRAVITY);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) device.SetFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) device.SetFocus(false);
            break;
        default: break;
    }
}

// Compares with the wishes applied last, so SDL is called for changes alone. At first that is a
// default Screen, and wishes equal to it cause no call.
void Window::Apply(const Screen& wanted) {
    if (wanted.fullScreen != applied.fullScreen && mayGoFullScreen) {
        SDL_SetWindowFullscreen(window, wanted.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (wanted.sleepTimeout != applied.sleepTimeout) {
        wanted.sleepTimeout == Screen::kNeverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    if (wanted.cursorLocked != applied.cursorLocked)
        SDL_SetRelativeMouseMode(wanted.cursorLocked ? SDL_TRUE : SDL_FALSE);
    if (wanted.cursorVisible != applied.cursorVisible) SDL_ShowCursor(wanted.cursorVisible);
    applied = wanted;
}

}  // namespace tk::backends
