/*
 * Hands out a limited number of frames and works through them on one thread. Add, the worker and
 * WaitUntilIdle share one mutex and one condition variable, so every change notifies all waiters,
 * and each checks its own condition.
 */
#include "platform/landmarks/GraphRunner.h"

#include "platform/device/Log.h"

namespace tk {

TextureFrame TextureFramePool::TryTake() {
    if (*taken >= kSize) return nullptr;
    ++*taken;
    // The deleter shares ownership of the counter, so a frame may outlive its pool.
    return {new CameraFrame, [count = taken](CameraFrame* frame) {
                delete frame;
                --*count;
            }};
}

GraphThread::GraphThread(std::function<void(const CameraFrame&)> process)
    : thread([this, process = std::move(process)] { Work(process); }) {}

GraphThread::~GraphThread() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void GraphThread::Add(TextureFrame frame) {
    const std::lock_guard lock(mutex);
    frames.push_back(std::move(frame));
    changed.notify_all();
}

void GraphThread::WaitUntilIdle() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return frames.empty(); });
}

void GraphThread::Work(const std::function<void(const CameraFrame&)>& process) {
    std::unique_lock lock(mutex);
    while (true) {
        changed.wait(lock, [this] { return stopping || !frames.empty(); });
        // Tested before the queue, so frames still waiting are dropped on stopping.
        if (stopping) return;
        // Stays valid without the lock: Add only appends to the deque, which moves no elements,
        // and only this thread removes any.
        const CameraFrame& frame = *frames.front();
        lock.unlock();
        try {
            process(frame);
        } catch (const std::exception& failure) {
            // An exception leaving the thread would end the program; here it costs one frame.
            LogError("exception in a landmark graph: {}", failure.what());
        }
        lock.lock();
        // Removed only after processing, so that an empty queue means idle and not merely that the
        // last frame was picked up.
        frames.pop_front();
        changed.notify_all();
    }
}

}  // namespace tk
