#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/scene/Ref.h"

namespace tk {

/// Calls its listeners in the order added. A subscription ends with its subscriber. While the event fires, a
/// listener may add or remove listeners or destroy the event; listeners added then are first called next time.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() { Clear(); }

    /// For a handler that holds nothing that could die before the event: values and Refs.
    void Add(Handler handler) { Append({{}, false, std::move(handler)}); }
    void Add(const Tracked& subscriber, Handler handler) { Append({subscriber, true, std::move(handler)}); }
    /// `button.onClick.Add(manager, &Manager::OpenLink)`; the method may ignore the event's arguments.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Add(T& subscriber, Method method) {
        Add(subscriber, [&subscriber, method]([[maybe_unused]] Args... args) {
            if constexpr (std::is_invocable_v<Method, T&, Args...>) {
                (subscriber.*method)(args...);
            } else {
                (subscriber.*method)();
            }
        });
    }

    void Remove(const Tracked& subscriber) {
        if (!state) return;
        for (Listener& listener : state->listeners) {
            if (listener.subscriber.Get() == &subscriber) listener.End();
        }
    }
    void Clear() {
        if (!state) return;
        for (Listener& listener : state->listeners) listener.End();
    }

    void Fire(Args... args) const {
        if (!state) return;
        const Firing firing{state};
        auto& listeners = firing.held->listeners;
        for (std::size_t i = 0, count = listeners.size(); i < count; ++i) {
            if (!listeners[i].Ended()) listeners[i].handler(args...);
        }
    }

private:
    struct Listener {
        Ref<const Tracked> subscriber;
        bool needsSubscriber = false;
        Handler handler;

        bool Ended() const { return needsSubscriber && !subscriber; }
        void End() {
            subscriber = nullptr;
            needsSubscriber = true;
        }
    };
    struct State {
        std::deque<Listener> listeners;  ///< a deque, so that a running handler stays put when others are added
        int firing = 0;
    };
    struct Firing {
        explicit Firing(std::shared_ptr<State> fired) : held(std::move(fired)) { ++held->firing; }
        ~Firing() { --held->firing; }
        std::shared_ptr<State> held;
    };

    void Append(Listener listener) {
        if (!state) state = std::make_shared<State>();
        if (state->firing == 0) std::erase_if(state->listeners, [](const Listener& old) { return old.Ended(); });
        state->listeners.push_back(std::move(listener));
    }

    std::shared_ptr<State> state;
};

/// The list of calls that a scene binds to a component or a control.
using SceneEvent = Event<>;

}  // namespace tk
