/*
 * Couples one camera provider to one graph and keeps a run going between the provider's ready and
 * disposed events. Each run starts by copying the settings into the graph's options, so a restart
 * is a full stop, a wait and a new Play. Results reach PublishResult by one of two paths: in the
 * sync running mode WaitForNextValue takes them itself, otherwise the graph's callback passes them
 * through the hand-over.
 */
#pragma once

#include "bodytracking/core/Logger.h"
#include "bodytracking/core/settings/SettingsManager.h"
#include "bodytracking/sources/local/LocalGraphImageSource.h"
#include "platform/device/HandOver.h"
#include "platform/landmarks/AnnotationDrawer.h"

namespace tk::body {

/// Runs a landmark graph on a provider's camera frames: while the camera runs, and afresh after a changed setting or
/// a turn of the screen. Subscribers see a restart as a dispose followed by a ready.
template <class Graph, class ModelSettings>
class LocalGraphImageSourceSolution : public ImageSourceSolution<Graph>,
                                      public ISettingsUser,
                                      public ISolutionSettings {
    using Base = ImageSourceSolution<Graph>;

public:
    LifecycleProvider waitForLifecycle;  ///< optional: each frame waits until this consumer has updated
    ImageFrameProvider imageFrameProvider;
    ModelSettings modelSettings;

    /// Does nothing until the camera is prepared.
    void Play() override {
        if (!videoSourceProperties || !videoSourceProperties->IsPrepared()) return;
        // A ready event may have begun a run while a restart was still waiting, so the restart's
        // own Play can find one under way. Stop sets `stopped`, hence the flags are cleared only
        // afterwards.
        if (!stopped) Stop();
        stopped = flag = false;
        // The options must be in place before the base starts the graph; a later change reaches it
        // only through another Play.
        ApplySettings(modelSettings);
        Base::Play();
        // Renewed here and ended in Stop, so a turn of the screen does not start a stopped
        // solution.
        Bodyloom::Main().OnScreenOrientationChanged.Add(playing.Renew(), [this](auto, auto) { Restart(); });
    }
    void Stop() override {
        stopped = true;
        Base::Stop();
        playing.End();
        handOver.reset();
    }
    /// False while another restart is under way.
    bool Restart() {
        if (isRestarting) return false;
        Logger::LogInfo("Restarting with configuration update.", this->object().name);
        isRestarting = this->StartRoutine(StopAndResume());
        return true;
    }
    // A change made while a restart is still waiting is not lost, though Restart refuses it:
    // StopAndResume ends in Play, which reads the settings afresh.
    void OnSettingsApplied() override { Restart(); }

    int Width() const override { return videoSourceProperties ? videoSourceProperties->Width() : 0; }
    int Height() const override { return videoSourceProperties ? videoSourceProperties->Height() : 0; }
    // Perspective flip and mirror are not among the graph's options; they are read from the
    // settings at the time of the call.
    bool PerspectiveFlip() const override { return modelSettings.perspectiveFlip.Value(); }
    bool Mirror() const override { return modelSettings.mirror.Value(); }

protected:
    using Result = typename Graph::ResultType;

    /// A drawer, which the scene may have left out, and what it shows of a result.
    struct Drawing {
        Ref<AnnotationDrawer> drawer;
        Sketch (*sketch)(const Result&);
    };

    // Has to run before GetImageSource, which dereferences the adapter.
    void Awake() override { sourceAdapter = CreateProxy<ImageSourceAdapter>(1, imageFrameProvider.Provider()); }
    const ImageSource& GetImageSource() const final { return sourceAdapter->Get(0, 0); }

    /// Hands a result to the providers, on the main thread.
    virtual void PublishResult(const Result& result) = 0;
    /// For OnStartRun: from now on results are drawn and published.
    void ReceiveResults(std::vector<Drawing> wanted, bool expectedToBeMirrored);

    Link<IVideoSourceProperties> videoSourceProperties;

private:
    static constexpr int kResultsInTransit = 8;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override {
        Base::OnDestroy();
        if (sourceAdapter) sourceAdapter->Leave();
    }

    void ApplySettings(const ModelSettings& settings) { UpdateModel(settings); }
    void UpdateModel(const ModelSettings& settings) { this->graphRunner.options = settings.ToOptions(); }
    // With a consumer to wait for, OnDetectionComplete raises the flag and the consumer's update
    // lowers it; without one it stays false and no frame waits.
    bool OptionalWait() const final { return flag; }
    void OnDetectionComplete() final { flag = shouldWaitForCustomLifecycle; }
    void AddTextureFrameToInputStream(TextureFrame textureFrame) final {
        this->graphRunner.AddTextureFrameToInputStream(std::move(textureFrame));
    }
    Routine WaitForNextValue() final;
    Routine StopAndResume();

    bool stopped = true;
    RoutineHandle isRestarting;
    bool shouldWaitForCustomLifecycle = false;
    std::atomic<bool> flag = false;  ///< waiting for the consumer
    std::unique_ptr<ImageSourceAdapter> sourceAdapter;
    std::vector<Drawing> drawings;
    std::optional<HandOver<Result>> handOver;
    Subscription listening, playing;
};

template <class Graph, class ModelSettings>
void LocalGraphImageSourceSolution<Graph, ModelSettings>::OnEnable() {
    if (!sourceAdapter) return;
    SettingsManager::AddSetting(modelSettings, *this);
    // One renewed subscriber serves the handlers below, so a single listening.End() drops them
    // together.
    const Tracked& subscriber = listening.Renew();
    sourceAdapter->OnReady().Add(subscriber, [this](int group) {
        videoSourceProperties = imageFrameProvider.Get(group, 0).SourceProperties;
        // During a run, a further ready event only refreshes the properties.
        if (stopped) Play();
    });
    sourceAdapter->OnDisposed().Add(subscriber, [this](int) {
        Logger::LogInfo("Stopping solution due to source webcam disposal.", this->object().name);
        if (!stopped) Stop();
    });
    shouldWaitForCustomLifecycle = waitForLifecycle.HasInterface();
    if (shouldWaitForCustomLifecycle) waitForLifecycle.OnUpdated().Add(subscriber, [this](int) { flag = false; });
}

template <class Graph, class ModelSettings>
void LocalGraphImageSourceSolution<Graph, ModelSettings>::OnDisable() {
    SettingsManager::RemoveSetting(modelSettings);
    listening.End();
    // A waiting StopAndResume could otherwise call Play after the solution was disabled.
    isRestarting.Stop();
    if (!stopped) Stop();
}

template <class Graph, class ModelSettings>
void LocalGraphImageSourceSolution<Graph, ModelSettings>::ReceiveResults(std::vector<Drawing> wanted,
                                                                         bool expectedToBeMirrored) {
    drawings = std::move(wanted);
    // The graph's callback captures these inboxes by value, so it need not touch `drawings`, which
    // belongs to the main thread's path.
    std::vector<std::pair<AnnotationDrawer::Inbox, Sketch (*)(const Result&)>> inboxes;
    for (const auto& [drawer, sketch] : drawings) {
        if (drawer) drawer->SetUp(GetImageSource(), expectedToBeMirrored);
        if (drawer && sketch) inboxes.emplace_back(drawer->GetInbox(), sketch);
    }
    if (this->runningMode == RunningMode::Sync) return;
    handOver.emplace(kResultsInTransit,
                     [this](const Result& result) { this->Guarded([&] { PublishResult(result); }); });
    // Stop ends the graph's thread before it lets go of the hand-over.
    this->graphRunner.Subscribe([inboxes, &toMain = *handOver](Result result) {
        // Sketched first, because the next step moves the result away.
        for (const auto& [inbox, sketch] : inboxes) inbox.DrawLater(sketch(result));
        toMain.Send(std::move(result));
    });
}

// Polls once a frame until the graph yields a result, then publishes and draws it directly, with
// no inbox or hand-over between.
template <class Graph, class ModelSettings>
Routine LocalGraphImageSourceSolution<Graph, ModelSettings>::WaitForNextValue() {
    std::optional<Result> result;
    while (!(result = this->graphRunner.TakeNext())) co_await NextFrame();
    this->Guarded([&] { PublishResult(*result); });
    for (const auto& [drawer, sketch] : drawings) {
        if (drawer && sketch) drawer->DrawNow(sketch(*result));
    }
}

template <class Graph, class ModelSettings>
Routine LocalGraphImageSourceSolution<Graph, ModelSettings>::StopAndResume() {
    Stop();
    Logger::LogInfo("Waiting for image source to dispose…");
    while (this->CurrentImageSource() && this->CurrentImageSource()->IsPrepared()) co_await NextFrame();
    co_await Seconds(1);
    Logger::LogInfo("Resuming detection.");
    // If the camera is not prepared by now, Play returns without effect, and a later ready event
    // can begin the run because Stop left `stopped` true.
    Play();
}

}  // namespace tk::body
