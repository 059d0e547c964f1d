#pragma once

#include "platform/video/VideoCodec.h"

namespace tk::backends {

/// Plays Ogg files that hold one Theora stream in 4:2:0.
class TheoraCodec final : public VideoCodec {
public:
    std::unique_ptr<VideoStream> Open(std::span<const std::uint8_t> file) override;
};

}  // namespace tk::backends
