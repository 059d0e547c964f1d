#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/camera/VideoCameras.h"

namespace tk {

/// The device's cameras, and after them the demo take.
std::vector<VideoCameras::Info> CameraDevices();

/// One picture and where it came from. Nothing writes to it again, so any thread may read it.
struct CameraFrame {
    TexturePtr picture;
    std::string camera;
    int number = 0;  ///< its place in a recording
};

/// A texture that a camera keeps up to date. Pictures are upright and not mirrored.
class CameraTexture {
public:
    /// The width and height until the first picture has come.
    static constexpr int kPlaceholderSize = 16;

    /// A camera that cannot be opened is logged, and gives a texture that does not play.
    static std::shared_ptr<CameraTexture> Play(int deviceIndex, const VideoCameras::Request& request);

    const std::string& DeviceName() const { return frame.camera; }
    int RequestedFrameRate() const { return requestedFrameRate; }
    bool IsPlaying() const { return capture != nullptr; }
    bool IsLive() const { return capture && capture->IsLive(); }
    int Width() const { return picture ? picture->Width() : 0; }
    int Height() const { return picture ? picture->Height() : 0; }
    bool UpdatedThisFrame() const { return updated; }
    int UpdateCount() const { return updateCount; }

    /// The same texture all the while, to be shown. Null once released.
    const TexturePtr& Picture() const { return picture; }
    const CameraFrame& LatestFrame() const { return frame; }

    /// Ends the capture for everyone who holds this texture.
    void Release();

private:
    friend class CameraPolling;
    void Poll();

    std::unique_ptr<VideoCapture> capture;
    TexturePtr picture = std::make_shared<Texture>(kPlaceholderSize, kPlaceholderSize);
    CameraFrame frame;
    int requestedFrameRate = 0, updateCount = 0;
    bool updated = false;
};

}  // namespace tk
