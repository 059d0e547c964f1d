/*
 * Runs the loop as a coroutine that checks the source, starts the graph, then moves one pooled
 * frame per turn into it for as long as the source plays. Derived classes supply the steps around
 * this path. Play starts the coroutine, and Stop ends it before it stops the graph.
 */
#include "platform/landmarks/ImageSourceSolution.h"

namespace tk {

void ImageSourceLoop::Play() {
    loop.Stop();
    loop = StartRoutine(Run());
}

void ImageSourceLoop::Stop() {
    loop.Stop();
    StopGraph();
    currentSource = nullptr;
}

Routine ImageSourceLoop::Run() {
    // Whoever started the run may be in the middle of an event that others have yet to hear.
    co_await NextFrame();
    const ImageSource& source = GetImageSource();
    if (!source.IsPrepared() || source.CurrentTexture()->Width() <= CameraTexture::kPlaceholderSize) co_return;
    currentSource = &source;
    if (screen) SetUpScreen(source);
    ReadyToRun();
    StartGraph();
    OnStartRun();

    for (; source.IsPlaying(); co_await NextFrame()) {
        TextureFrame frame = OptionalWait() ? nullptr : pool.TryTake();
        // A turn without a frame, whether held back or with the pool empty, still passes through
        // NextFrame in the loop header.
        if (!frame) continue;
        *frame = source.CurrentTexture()->LatestFrame();
        // Kept here because `frame` is moved away before synchronous mode shows the picture.
        const TexturePtr picture = frame->picture;
        const bool live = source.CurrentTexture()->IsLive();
        AddTextureFrameToInputStream(std::move(frame));
        co_await EndOfFrame();
        // A recording plays the same however busy the machine is.
        if (!live) WaitForGraph();
        if (runningMode == RunningMode::Sync) {
            if (screen) screen->texture = picture;
            co_await WaitForNextValue();
        }
        OnDetectionComplete();
    }
}

void ImageSourceLoop::SetUpScreen(const ImageSource& source) const {
    screen->texture = source.CurrentTexture()->Picture();
    // For a front camera u runs from 1 down to 0, which mirrors the picture.
    screen->uvRect = source.IsFrontFacing() ? Rect{1, 0, -1, 1} : Rect{0, 0, 1, 1};
    if (SceneObject* frame = screen->object().Parent()) {
        screen->rect().SetSizeDelta(FitInside(RectTransform::Of(*frame).LocalRect(), screen->texture->Size()).Size());
    }
}

}  // namespace tk
