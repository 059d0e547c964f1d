#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace tk {

/// A queue between threads that never outgrows its capacity: when it is full, the oldest item gives way.
template <class T>
class BoundedQueue {
public:
    struct Pushed {
        std::size_t count;  ///< waiting now
        bool droppedOldest;
    };

    explicit BoundedQueue(std::size_t mostItems) : capacity(mostItems) {}

    Pushed Push(T item) {
        const std::lock_guard lock(mutex);
        items.push_back(std::move(item));
        const bool overflows = items.size() > capacity;
        if (overflows) items.pop_front();
        changed.notify_one();
        return {items.size(), overflows};
    }
    /// Blocks until there is an item. Nothing once the queue is closed.
    std::optional<T> Pop() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return closed || !items.empty(); });
        if (closed) return std::nullopt;
        std::optional<T> oldest = std::move(items.front());
        items.pop_front();
        return oldest;
    }
    std::deque<T> TakeAll() {
        const std::lock_guard lock(mutex);
        return std::exchange(items, {});
    }
    bool IsEmpty() const {
        const std::lock_guard lock(mutex);
        return items.empty();
    }
    void Close() {
        const std::lock_guard lock(mutex);
        closed = true;
        changed.notify_all();
    }

private:
    const std::size_t capacity;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<T> items;
    bool closed = false;
};

}  // namespace tk
