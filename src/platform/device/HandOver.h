#pragma once

#include <atomic>

#include "platform/device/BoundedQueue.h"
#include "platform/device/Device.h"
#include "platform/device/Mailbox.h"

namespace tk {

/// Carries a stream of results from other threads to the start of the current device's next frame, in order. When
/// more come than it holds, the newest win. What is still on its way when it is destroyed is dropped.
template <class T>
class HandOver {
public:
    HandOver(std::size_t capacity, std::function<void(T&)> apply)
        : state(std::make_shared<State>(capacity, std::move(apply))), mailbox(Device::Current().mailbox) {}
    ~HandOver() { state->open = false; }
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    /// From any thread that ends before this object does.
    void Send(T result) const {
        state->results.Push(std::move(result));
        if (!state->announced.exchange(true)) mailbox->Post([held = state] { held->Deliver(); });
    }

private:
    struct State {
        State(std::size_t capacity, std::function<void(T&)> call) : results(capacity), apply(std::move(call)) {}

        void Deliver() {
            announced = false;
            for (T& result : results.TakeAll()) {
                if (open) apply(result);
            }
        }

        BoundedQueue<T> results;
        std::function<void(T&)> apply;
        std::atomic<bool> announced = false;  ///< the mailbox holds one letter at most
        bool open = true;
    };

    const std::shared_ptr<State> state;
    const std::shared_ptr<Mailbox> mailbox;
};

}  // namespace tk
