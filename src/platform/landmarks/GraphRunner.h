#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/landmarks/Graphs.h"

namespace tk {

/// A frame on its way through a graph. It returns to its pool when the last holder lets go.
using TextureFrame = std::shared_ptr<CameraFrame>;

/// Limits how many frames can be on their way at once.
class TextureFramePool {
public:
    /// Null while none is free.
    TextureFrame TryTake();

private:
    static constexpr int kSize = 3;
    std::shared_ptr<std::atomic<int>> taken = std::make_shared<std::atomic<int>>(0);
};

/// The thread on which a graph works through its frames, in order.
class GraphThread {
public:
    explicit GraphThread(std::function<void(const CameraFrame&)> process);
    /// Finishes the frame in hand and drops the others.
    ~GraphThread();

    void Add(TextureFrame frame);
    void WaitUntilIdle();

private:
    void Work(const std::function<void(const CameraFrame&)>& process);

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<TextureFrame> frames;  ///< the first is being worked on
    bool stopping = false;
    std::thread thread;
};

/// Runs the graph that gives `Result`s on a thread of its own.
template <class Result>
class GraphRunner {
public:
    using ResultType = Result;
    using Listener = std::function<void(Result)>;

    GraphOptions options;  ///< read when a run starts
    std::shared_ptr<const PersonFinder> finder = std::make_shared<DemoTakeFinder>();

    void StartRun() {
        Stop();
        thread.emplace([this, tracker = PersonTracker(finder, options)](const CameraFrame& frame) mutable {
            const std::optional<Person>& person = tracker.Follow(frame);
            Deliver(person ? Result::From(*person) : Result{});
        });
    }
    /// When it returns, the listener is not running and will not be called again.
    void Stop() {
        thread.reset();
        listener = nullptr;
        next.reset();
    }

    /// Before the run's first frame. Results then go to the listener, on the graph's thread, and not to TakeNext.
    void Subscribe(Listener onResult) { listener = std::move(onResult); }
    void AddTextureFrameToInputStream(TextureFrame frame) { thread.value().Add(std::move(frame)); }
    std::optional<Result> TakeNext() {
        const std::lock_guard lock(mutex);
        return std::exchange(next, std::nullopt);
    }
    void WaitUntilIdle() {
        if (thread) thread->WaitUntilIdle();
    }

private:
    void Deliver(Result result) {
        if (listener) return listener(std::move(result));
        const std::lock_guard lock(mutex);
        next = std::move(result);
    }

    Listener listener;
    std::mutex mutex;
    std::optional<Result> next;
    std::optional<GraphThread> thread;  ///< last, so that it ends before what it uses
};

using PoseGraph = GraphRunner<PoseResult>;
using HandsGraph = GraphRunner<HandsResult>;
using HolisticGraph = GraphRunner<HolisticResult>;

}  // namespace tk
