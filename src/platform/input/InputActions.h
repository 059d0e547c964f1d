#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace tk {

/// Turns keys into named actions, and sends each as the message "On" + name to the components on and below its object.
class InputActions : public Component {
public:
    struct Binding {
        std::string action;
        std::string key;
        std::string oppositeKey;  ///< counts as -1
    };
    std::vector<Binding> bindings;

    /// A method that takes a float hears every change of the action's value; one that takes nothing hears its presses.
    /// Does nothing for a receiver that has no InputActions on or above its object.
    template <class T, class Method>
    static void Listen(T& receiver, const std::string& message, Method method) {
        auto* actions = receiver.object().template GetInParents<InputActions>();
        if (!actions) return;
        actions->messages[message].Add(receiver, [&receiver, method](float value) {
            if (!receiver.IsRunning()) return;
            if constexpr (std::is_invocable_v<Method, T&, float>) {
                (receiver.*method)(value);
            } else if (value != 0) {
                (receiver.*method)();
            }
        });
    }

    /// For an on-screen control that stands in for a key.
    void Send(const std::string& action, float value) { messages["On" + action].Fire(value); }

private:
    void FixedUpdate() override { ReadKeys(); }
    void Update() override { ReadKeys(); }
    void ReadKeys();

    std::map<std::string, Event<float>> messages;
    std::map<std::string, float> values;
};

}  // namespace tk
