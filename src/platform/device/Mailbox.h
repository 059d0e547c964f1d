#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace tk {

/// Carries results from other threads to the start of a device's next frame. A thread holds it by shared_ptr, so
/// posting to a device that is gone is harmless.
class Mailbox {
public:
    using Letter = std::function<void()>;

    void Post(Letter letter) {
        const std::lock_guard lock(mutex);
        letters.push_back(std::move(letter));
    }

    std::vector<Letter> TakeAll() {
        const std::lock_guard lock(mutex);
        return std::exchange(letters, {});
    }

private:
    std::mutex mutex;
    std::vector<Letter> letters;
};

}  // namespace tk
