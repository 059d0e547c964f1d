/*
 * Turns SDL's joystick events into reports to a Joysticks object. A device that is plugged in is
 * opened, remembered under its instance id and described; later events carry the same id, until
 * removal closes it. Describe and Report must agree on the numbering, because the first hat is
 * passed on as two axes behind the real ones.
 */
#include "backends/sdl/JoystickWatcher.h"

#include <SDL.h>

namespace tk::backends {
namespace {

/// SDL only numbers the axes; this is the order in which nearly every device lists them.
constexpr std::string_view kAxisNames[] = {"stick/x", "stick/y", "z", "rx", "ry", "rz"};

/// The first hat follows the axes as two more.
Joystick Describe(SDL_Joystick* device) {
    const char* name = SDL_JoystickName(device);
    Joystick joystick{.id = SDL_JoystickInstanceID(device), .name = name ? name : "Joystick"};
    joystick.description =
        fmt::format("vendor {:04x}, product {:04x}", SDL_JoystickGetVendor(device), SDL_JoystickGetProduct(device));
    for (int i = 0; i < SDL_JoystickNumAxes(device); ++i) {
        // A seventh axis has no usual name and becomes axis6.
        joystick.axes.push_back({i < std::ssize(kAxisNames) ? std::string(kAxisNames[i]) : fmt::format("axis{}", i)});
    }
    if (SDL_JoystickNumHats(device) > 0) joystick.axes.insert(joystick.axes.end(), {{"hat/x"}, {"hat/y"}});
    for (int i = 0; i < SDL_JoystickNumButtons(device); ++i) joystick.buttons.push_back({fmt::format("button{}", i)});
    return joystick;
}

}  // namespace

JoystickWatcher::JoystickWatcher() {
    // On a phone the tilt sensor must not pass for a wheel.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    ready = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

JoystickWatcher::~JoystickWatcher() {
    // Devices are closed while the subsystem still runs.
    for (const auto& [id, device] : opened) SDL_JoystickClose(device);
    if (ready) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void JoystickWatcher::Report(const SDL_Event& event, Joysticks& joysticks) {
    switch (event.type) {
        // Here SDL gives a device index, while the other events carry the instance id.
        case SDL_JOYDEVICEADDED: Open(event.jdevice.which, joysticks); break;
        case SDL_JOYDEVICEREMOVED: Close(event.jdevice.which, joysticks); break;
        case SDL_JOYAXISMOTION:
            joysticks.ReportAxis(event.jaxis.which, event.jaxis.axis,
                                 static_cast<float>(event.jaxis.value) / SDL_JOYSTICK_AXIS_MAX);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            joysticks.ReportButton(event.jbutton.which, event.jbutton.button, event.type == SDL_JOYBUTTONDOWN);
            break;
        case SDL_JOYHATMOTION:
            // Hats beyond the first were never described, so their events are dropped.
            if (const auto device = opened.find(event.jhat.which); device != opened.end() && event.jhat.hat == 0) {
                const auto pushed = [&](int side) { return (event.jhat.value & side) ? 1.0f : 0.0f; };
                // With 6 axes the hat reports as axes 6 and 7, where Describe put its names.
                const int first = SDL_JoystickNumAxes(device->second);
                joysticks.ReportAxis(device->first, first, pushed(SDL_HAT_RIGHT) - pushed(SDL_HAT_LEFT));
                joysticks.ReportAxis(device->first, first + 1, pushed(SDL_HAT_UP) - pushed(SDL_HAT_DOWN));
            }
            break;
        default: break;
    }
}

void JoystickWatcher::Open(int deviceIndex, Joysticks& joysticks) {
    // SDL may announce a device that is already open; opening it again would take a second
    // reference that Close never gives back.
    if (opened.contains(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    SDL_Joystick* device = SDL_JoystickOpen(deviceIndex);
    if (!device) return LogWarning("A joystick could not be opened: {}", SDL_GetError());
    opened[SDL_JoystickInstanceID(device)] = device;
    joysticks.ReportConnected(Describe(device));
}

void JoystickWatcher::Close(int id, Joysticks& joysticks) {
    const auto device = opened.extract(id);
    // An id that was never opened extracts nothing, yet its removal is still reported.
    if (device) SDL_JoystickClose(device.mapped());
    joysticks.ReportDisconnected(id);
}

}  // namespace tk::backends
