/*
 * These components read the attached joysticks or input player 0 and pass what they find to the
 * log or to on-screen labels, without changing any binding. The dump and the probe choose a device
 * at start, keep only its id and look it up again every frame. The sniffer works the other way
 * round: it is told of each axis change, collects peaks by path and draws them in Update. Small
 * shared helpers match names and layouts and filter the axes.
 */
#include "race/wheel/Diagnostics.h"

#include "platform/input/Input.h"
#include "platform/ui/Interface.h"

namespace tk::race {
namespace {

// Axis values within this distance of zero are not logged, in either direction, so a resting stick
// doesn't flood the log.
constexpr float kNoise = 0.05f;
constexpr float kLineHeight = 18;
// The order here is the order on screen, whatever order the device reports its axes in.
constexpr std::string_view kKnownAxes[] = {"stick/x",  "stick/y",     "x",     "y",        "z",   "rx",
                                           "ry",       "rz",          "wheel", "steering", "gas", "brake",
                                           "throttle", "accelerator", "hat/x", "hat/y"};

// The match is case-sensitive and may lie anywhere in the name.
bool NameHas(const Joystick& joystick, std::string_view part) { return joystick.name.find(part) != std::string::npos; }

bool HasJoystickLayout(const Joystick& joystick) {
    return joystick.layout == "AndroidJoystick" || joystick.layout == "Joystick";
}

// Gives null both when no device was chosen and when Find has no joystick for the id, so callers
// need a single test.
const Joystick* PluggedIn(std::optional<int> id) { return id ? Joysticks::Current().Find(*id) : nullptr; }

const InputPlayer& FirstPlayer() { return *Joysticks::Current().Player(0); }

// Returns copies, with the values of this moment, so it has to be called again for fresh readings.
// Names the device lacks are skipped.
std::vector<Joystick::Axis> KnownAxesOf(const Joystick& joystick) {
    std::vector<Joystick::Axis> found;
    for (const std::string_view name : kKnownAxes) {
        const auto axis = std::ranges::find(joystick.axes, name, &Joystick::Axis::name);
        if (axis != joystick.axes.end()) found.push_back(*axis);
    }
    return found;
}

}  // namespace

void JoystickAxisDump::Start() {
    for (const Joystick& joystick : Joysticks::Current().All()) {
        Log("[AXIS DUMP] Found joystick: '{}'  axes={}  buttons={}", joystick.name, joystick.axes.size(),
            joystick.buttons.size());
        // The first joystick is taken as a fallback, and each one with "Logitech" in its name
        // replaces the choice. With a gamepad, a Logitech wheel and another gamepad, the wheel is
        // kept; of two Logitech devices, the later one wins.
        if (!joystickId || NameHas(joystick, "Logitech")) joystickId = joystick.id;
    }
    if (!joystickId) LogWarning("[AXIS DUMP] No joystick is attached.");
}

void JoystickAxisDump::Update() {
    const Joystick* joystick = PluggedIn(joystickId);
    if (!joystick) return;
    for (std::size_t i = 0; i < joystick->axes.size(); ++i) {
        const auto& [name, value] = joystick->axes[i];
        if (std::abs(value) > kNoise) Log("[AXIS DUMP] axis[{}] = {:.2f}  (id={}, name={})", i, value, i, name);
    }
    for (std::size_t i = 0; i < joystick->buttons.size(); ++i) {
        const Joystick::Button& button = joystick->buttons[i];
        // A joystick's controls are numbered through, the axes first.
        if (button.held)
            Log("[AXIS DUMP] button[{}] = DOWN  (id={}, name={})", i, joystick->axes.size() + i, button.name);
    }
}

void SteerInputTest::Update() { Log("Steer: {}", FirstPlayer().Axis("Steer")); }

void AxisScanner::Update() {
    // Actions are read by number here, not by name as in SteerInputTest.
    for (int action = 0; action < 20; ++action) {
        const float value = FirstPlayer().Axis(action);
        if (std::abs(value) > kNoise) Log("Axis {}: {}", action, value);
    }
}

void ListDevices::Start() {
    // Gives the built-in devices and the joysticks the same line format.
    const auto list = [](std::string_view name, std::string_view layout, std::string_view description) {
        Log("Device: {} | Layout: {} | Description: {}", name, layout, description);
    };
    list("Keyboard", "Keyboard", "the system's keyboards");
    list("Mouse", "Mouse", "the system's pointer");
    if (Input::Current().hasTouchScreen) list("Touchscreen", "Touchscreen", "built in");
    if (Input::Current().hasAccelerometer) list("Accelerometer", "Accelerometer", "built in");
    for (const Joystick& joystick : Joysticks::Current().All())
        list(joystick.name, joystick.layout, joystick.description);
}

void AndroidAxisProbe::Start() {
    const auto& all = Joysticks::Current().All();
    auto chosen =
        std::ranges::find_if(all, [](const Joystick& j) { return NameHas(j, "G29") || NameHas(j, "Driving Force"); });
    // The layout is tried only when no name matched, so a named wheel wins even if a generic
    // joystick comes before it in the list.
    if (chosen == all.end()) chosen = std::ranges::find_if(all, HasJoystickLayout);
    if (chosen == all.end()) return LogWarning("AxisProbe: no joystick-like device found.");

    // The id is kept, not the iterator, which is only good for the list as it is now.
    joystickId = chosen->id;
    std::vector<std::string> names;
    for (const Joystick::Axis& axis : KnownAxesOf(*chosen)) names.push_back(axis.name);
    Log("AxisProbe: device='{}' layout='{}' found {} axes: {}", chosen->name, chosen->layout, names.size(),
        fmt::join(names, ", "));
}

void AndroidAxisProbe::Update() {
    // The labels vanish when the device can no longer be found, and return if the same id does.
    const Joystick* joystick = PluggedIn(joystickId);
    if (!joystick) return;
    Interface::Current().DebugLabel({10, 10}, fmt::format("Device: {}  ({})", joystick->name, joystick->layout));
    // Rows start below the device line and step by 18: 32, 50, 68 and so on.
    float y = 32;
    for (const auto& [name, value] : KnownAxesOf(*joystick)) {
        Interface::Current().DebugLabel({10, y}, fmt::format("{:<12} = {:.2f}", name, value));
        y += kLineHeight;
    }
}

void AndroidBindingSniffer::OnEnable() {
    Joysticks::Current().onAxisChanged.Add(*this, &AndroidBindingSniffer::OnAxis);
    Log("[Sniffer] Move the wheel left/right. I’ll print the control path that moves.");
}

// Stops the reports but keeps `peaks`, so enabling it again carries on with the old maxima.
void AndroidBindingSniffer::OnDisable() { Joysticks::Current().onAxisChanged.Remove(*this); }

void AndroidBindingSniffer::OnAxis(const Joystick& joystick, const Joystick::Axis& axis) {
    constexpr std::string_view kBindings[] = {"<AndroidJoystick>/*", "<Joystick>/*"};
    if (std::ranges::count(kBindings, fmt::format("<{}>/*", joystick.layout)) == 0) return;
    const std::string path = fmt::format("/{}/{}", joystick.name, axis.name);
    // A new path starts at 0. The absolute value is kept, so a swing to -0.8 after one to 0.5
    // raises the peak to 0.80. Devices with the same name share their paths, and so their peaks.
    peaks[path] = std::max(peaks[path], std::abs(axis.value));
    Log("[Sniffer] {}  path={}  value={:.2f}", joystick.name, path, axis.value);
}

void AndroidBindingSniffer::Update() {
    Interface::Current().DebugLabel({10, 10}, "Top moving axes:");
    float y = 34;
    // The map is sorted by path, not by peak, so rows keep their order while the values change.
    for (const auto& [path, peak] : peaks) {
        Interface::Current().DebugLabel({10, y}, fmt::format("{}  peak={:.2f}", path, peak));
        y += kLineHeight;
    }
}

}  // namespace tk::race
