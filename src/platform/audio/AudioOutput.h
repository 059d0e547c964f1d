#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace tk {

/// What makes sound audible. A device without one plays on in silence.
class AudioOutput {
public:
    struct Controls {
        float volume = 1, pitch = 1;
        bool loop = false;

        bool operator==(const Controls&) const = default;
    };

    /// One clip sounding. Destroying it cuts the sound off; it must not outlive its output.
    class Voice {
    public:
        virtual ~Voice() = default;
        virtual void Adjust(const Controls& controls) = 0;
    };

    virtual ~AudioOutput() = default;
    /// Null when no voice is free.
    virtual std::unique_ptr<Voice> Start(const AudioClip& clip, const Controls& controls) = 0;
};

}  // namespace tk
