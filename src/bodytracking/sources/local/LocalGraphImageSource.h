#pragma once

#include "bodytracking/core/ImageFrame.h"
#include "bodytracking/core/adapters/ProxyAdapter.h"

namespace tk::body {

/// A provider's frame as the graph runtime wants it.
class LocalGraphImageSource : public ImageSource {
public:
    void Hook(const ImageFrame& frame) {
        imageFrame.Hook(frame.Texture(), frame.SourceProperties.Get());
        resolution = {frame.Width(), frame.Height(), frame.FrameRate()};
    }
    /// Lets go of the frame and leaves the camera running.
    void Unhook() { imageFrame.Hook(nullptr, nullptr); }
    void Dispose() { imageFrame.Dispose(); }

    // The camera is its provider's to choose and to run, so there is nothing to offer here and nothing to do.
    static std::vector<std::string> SourceCandidateNames() { return {}; }
    static std::vector<Resolution> AvailableResolutions() { return {}; }
    static void SelectSource(int /*index*/) {}
    static Routine Play() { co_return; }
    static Routine Resume() { co_return; }
    static void Pause() {}
    static void Stop() {}

    std::string SourceName() const override { return imageFrame.Name(); }
    bool IsPrepared() const override { return imageFrame.Texture() && imageFrame.IsPrepared(); }
    bool IsPlaying() const override { return imageFrame.Texture() && imageFrame.IsPlaying(); }
    bool IsVerticallyFlipped() const override { return imageFrame.IsVerticallyFlipped(); }
    bool IsFrontFacing() const override { return imageFrame.IsFrontFacing(); }
    RotationAngle Rotation() const override { return imageFrame.Rotation(); }
    const CameraTexture* CurrentTexture() const override { return imageFrame.Texture().get(); }

private:
    ImageFrame imageFrame;
};

class ImageSourceAdapter : public ProxyAdapter<ImageFrameIndex, ImageFrame, ImageFrameIndex, LocalGraphImageSource> {
public:
    using ProxyAdapter::ProxyAdapter;

    /// Ends this adapter without ending the camera, which others may still use.
    void Leave() {
        Element(0, 0).Unhook();
        DisposeAll();
    }

private:
    void SelfReady(int group) override { Element(group, 0).Hook(DataSource()->Get(group, 0)); }
    void SelfDispose(int group) override { DisposeElements(group); }
    void SelfUpdate(int, const Source&) override {}  // the run loop reads the live texture
};

}  // namespace tk::body
