/*
 * Carries device reports to the players' actions. Each report is stored as a function and run in
 * the Input phase, where it changes the shared list of joysticks and fires the events. Players
 * keep only ids; when asked for an action they find its binding in a fixed table and read that
 * control on the joysticks they hold.
 */
#include "platform/input/Joysticks.h"

namespace tk {
namespace {

struct Binding {
    std::string_view action, category;
    bool isAxis;
    std::size_t control;
};

/// Most wheels have their right and left paddles on buttons 4 and 5.
constexpr Binding kBindings[] = {
    {"Steer", "Default", true, 0},    {"ShiftUp", "Default", false, 4}, {"ShiftDown", "Default", false, 5},
    {"Restart", "Default", false, 9}, {"Boost", "Default", false, 0},
};

// An unknown name gives the length of the table, 5, which BindingOf turns into null, so that it
// reads as 0 or not pressed.
int ActionNumber(std::string_view action) {
    return static_cast<int>(std::ranges::find(kBindings, action, &Binding::action) - kBindings);
}

const Binding* BindingOf(int action) {
    return action >= 0 && action < std::ssize(kBindings) ? &kBindings[action] : nullptr;
}

float ValueOf(const Joystick& joystick, const Binding& binding) {
    // A joystick with too few controls reads 0 instead of being read out of bounds.
    if (binding.isAxis) return binding.control < joystick.axes.size() ? joystick.axes[binding.control].value : 0;
    return binding.control < joystick.buttons.size() && joystick.buttons[binding.control].held ? 1 : 0;
}

}  // namespace

void InputPlayer::AddJoystick(int id) {
    // Erasing the id everywhere first, this player included, keeps each joystick with one player
    // at most.
    for (InputPlayer& player : joysticks.players) player.held.erase(id);
    held.insert(id);
}

float InputPlayer::Axis(int action) const {
    const Binding* binding = BindingOf(action);
    if (!binding || !enabledMaps.contains(binding->category)) return 0;
    float furthest = 0;
    for (const Joystick& joystick : joysticks.All()) {
        const float value = HasJoystick(joystick.id) ? ValueOf(joystick, *binding) : 0;
        // Compares sizes but keeps the sign: -0.8 wins over 0.5. On a tie the joystick plugged in
        // earlier counts.
        if (std::abs(value) > std::abs(furthest)) furthest = value;
    }
    return furthest;
}

float InputPlayer::Axis(std::string_view action) const { return Axis(ActionNumber(action)); }

bool InputPlayer::Pressed(std::string_view action) const {
    const Binding* binding = BindingOf(ActionNumber(action));
    // Actions bound to an axis never count as pressed.
    if (!binding || binding->isAxis || !enabledMaps.contains(binding->category)) return false;
    return std::ranges::any_of(joysticks.All(), [&](const Joystick& joystick) {
        return HasJoystick(joystick.id) && binding->control < joystick.buttons.size() &&
               joystick.buttons[binding->control].pressed;
    });
}

const Joystick* Joysticks::Find(int id) const {
    const auto found = std::ranges::find(all, id, &Joystick::id);
    return found == all.end() ? nullptr : &*found;
}

InputPlayer* Joysticks::Player(int id) { return id >= 0 && id < std::ssize(players) ? &players[id] : nullptr; }

void Joysticks::ReportConnected(Joystick joystick) {
    reports.emplace_back([this, plugged = std::move(joystick)] {
        // Added before the event fires, so that listeners already find it in the list.
        all.push_back(plugged);
        onConnected.Fire();
    });
}

void Joysticks::ReportDisconnected(int id) {
    // The parameter has no name because the erase below invalidates it. For an id that is not in
    // the list, Report skips all of this and no event fires.
    Report(id, [this, id](Joystick&) {
        std::erase_if(all, [&](const Joystick& joystick) { return joystick.id == id; });
        // Forgetting the id means that a joystick plugged in again under it has to be given to a
        // player anew.
        for (InputPlayer& player : players) player.held.erase(id);
        onDisconnected.Fire();
    });
}

void Joysticks::ReportAxis(int id, std::size_t axis, float value) {
    Report(id, [=, this](Joystick& joystick) {
        // A report that repeats the stored value fires no event.
        if (axis >= joystick.axes.size() || joystick.axes[axis].value == value) return;
        joystick.axes[axis].value = Clamp(value, -1, 1);
        onAxisChanged.Fire(joystick, joystick.axes[axis]);
    });
}

void Joysticks::ReportButton(int id, std::size_t button, bool down) {
    Report(id, [=](Joystick& joystick) {
        if (button >= joystick.buttons.size()) return;
        Joystick::Button& state = joystick.buttons[button];
        // Stays set for the rest of the frame: a button that goes down and up between two frames
        // ends as pressed but not held. A repeated down on a held button is no new press.
        state.pressed = state.pressed || (down && !state.held);
        state.held = down;
    });
}

void Joysticks::Report(int id, std::function<void(Joystick&)> change) {
    reports.emplace_back([this, id, apply = std::move(change)] {
        // Looked up when the report is applied, since reports before it may add or remove
        // joysticks and so move the others in memory.
        const auto found = std::ranges::find(all, id, &Joystick::id);
        if (found != all.end()) apply(*found);
    });
}

void Joysticks::Run(Phase phase) {
    if (phase != Phase::Input) return;
    for (Joystick& joystick : all) {
        for (Joystick::Button& button : joystick.buttons) button.pressed = false;
    }
    // Taking the list out first means that a report made by a listener goes into a new list for
    // the next frame and does not disturb this loop.
    for (const auto& apply : std::exchange(reports, {})) apply();
}

}  // namespace tk
