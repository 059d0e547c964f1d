/*
 * Turns each binding's two keys into -1, 0 or 1, with 0 when both are held, and sends the value
 * only when it differs from the one stored for the action, which starts at 0.
 */
#include "platform/input/InputActions.h"

#include "platform/input/Input.h"

namespace tk {

void InputActions::ReadKeys() {
    const Input& input = Input::Current();
    for (const Binding& binding : bindings) {
        const auto value = static_cast<float>(input.KeyHeld(binding.key) - input.KeyHeld(binding.oppositeKey));
        if (std::exchange(values[binding.action], value) != value) Send(binding.action, value);
    }
}

}  // namespace tk
