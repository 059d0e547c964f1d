#pragma once

#include "platform/landmarks/GraphRunner.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace tk {

enum class RotationAngle { Rotation0 = 0, Rotation90 = 90, Rotation180 = 180, Rotation270 = 270 };

/// Where a graph's frames come from.
class ImageSource {
public:
    struct Resolution {
        int width = 0, height = 0, frameRate = 0;
    };

    Resolution resolution;
    bool isHorizontallyFlipped = false;

    virtual ~ImageSource() = default;
    virtual std::string SourceName() const = 0;
    virtual bool IsPrepared() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsVerticallyFlipped() const = 0;
    virtual bool IsFrontFacing() const = 0;
    virtual RotationAngle Rotation() const = 0;
    /// Null while there is none.
    virtual const CameraTexture* CurrentTexture() const = 0;
};

enum class RunningMode { Sync, Async };

/// The loop that feeds an image source to a graph, a frame at a time. Derived classes fill in its steps.
class ImageSourceLoop : public Component {
public:
    RunningMode runningMode = RunningMode::Async;
    /// Optional: shows the picture as large as fits its parent, that of a front camera as a mirror would.
    Ref<RawImage> screen;

    virtual void Play();
    virtual void Stop();
    /// The source that the loop is reading; null between runs.
    const ImageSource* CurrentImageSource() const { return currentSource; }

protected:
    virtual const ImageSource& GetImageSource() const = 0;
    virtual void ReadyToRun() {}
    virtual void OnStartRun() = 0;
    /// Holds the next frame back while it is true.
    virtual bool OptionalWait() const { return false; }
    virtual void AddTextureFrameToInputStream(TextureFrame textureFrame) = 0;
    /// Only in synchronous mode.
    virtual Routine WaitForNextValue() = 0;
    virtual void OnDetectionComplete() {}

    void OnDestroy() override { Stop(); }

private:
    virtual void StartGraph() = 0;
    virtual void StopGraph() = 0;
    virtual void WaitForGraph() = 0;

    Routine Run();
    void SetUpScreen(const ImageSource& source) const;

    RoutineHandle loop;
    TextureFramePool pool;
    const ImageSource* currentSource = nullptr;
};

template <class Graph>
class ImageSourceSolution : public ImageSourceLoop {
public:
    Graph graphRunner;

private:
    void StartGraph() final { graphRunner.StartRun(); }
    void StopGraph() final { graphRunner.Stop(); }
    void WaitForGraph() final { graphRunner.WaitUntilIdle(); }
};

}  // namespace tk
