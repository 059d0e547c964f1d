#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/math/Color.h"

namespace tk {

struct VideoFormat {
    int width = 0;
    int height = 0;
    int frames = 0;
    float framesPerSecond = 0;
};

/// One opened film, without sound.
class VideoStream {
public:
    virtual ~VideoStream() = default;

    virtual VideoFormat Format() const = 0;
    /// Writes that frame, row 0 at the bottom. Frames may be asked for in any order; rising order is the cheapest.
    virtual void Decode(int frame, std::span<Color32> pixels) = 0;
};

/// What a video library must offer.
class VideoCodec {
public:
    virtual ~VideoCodec() = default;

    /// Null when the bytes hold no film that can be played.
    virtual std::unique_ptr<VideoStream> Open(std::span<const std::uint8_t> file) = 0;
};

}  // namespace tk
