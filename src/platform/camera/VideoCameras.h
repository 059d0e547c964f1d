#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace tk {

/// A running camera. It stops when destroyed.
class VideoCapture {
public:
    virtual ~VideoCapture() = default;

    /// The picture taken since the last call, or null. It is upright, not mirrored, and never written to again, so
    /// other threads may read it. Throws std::runtime_error for a frame that cannot be read.
    virtual TexturePtr NextFrame() = 0;
    /// False for a recording, which follows the device's clock and loses no frame to a slow reader.
    virtual bool IsLive() const = 0;
    /// For a recording that numbers its pictures: the last one's.
    virtual int FrameNumber() const { return 0; }
};

/// A device's cameras: `Device::Current().Find<VideoCameras>()`, which is null where there can be none.
class VideoCameras {
public:
    struct Info {
        std::string name;
        bool frontFacing = false;
    };
    /// The camera comes as close to this as it can.
    struct Request {
        int width = 1280, height = 720, framesPerSecond = 30;
    };

    virtual ~VideoCameras() = default;

    virtual std::vector<Info> List() = 0;
    /// Throws std::runtime_error, with a reason that can be shown.
    virtual std::unique_ptr<VideoCapture> Open(std::size_t index, const Request& request) = 0;
};

/// One camera that plays a folder's PNG files in order of name, over and over.
std::unique_ptr<VideoCameras> FolderCamera(std::filesystem::path folder);

}  // namespace tk
