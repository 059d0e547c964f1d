#pragma once

#include <AL/alc.h>

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace tk::backends {

/// Sound through OpenAL Soft. A process has one at a time.
class OpenAlOutput : public AudioOutput {
public:
    static constexpr int kLoopbackRate = 32000;

    /// Null when the machine has no sound card.
    static std::shared_ptr<OpenAlOutput> OpenSoundCard();
    /// An output that is heard only through Listen.
    static std::shared_ptr<OpenAlOutput> OpenLoopback();
    ~OpenAlOutput() override;

    std::unique_ptr<Voice> Start(const AudioClip& clip, const Controls& controls) override;
    /// The loopback output's next stretch of sound, in mono.
    std::vector<float> Listen(float seconds);

private:
    OpenAlOutput(ALCdevice* opened, ALCcontext* created) : device(opened), context(created) {}
    static std::shared_ptr<OpenAlOutput> Open(ALCdevice* device, const int* attributes);
    unsigned BufferOf(const AudioClip& clip);

    ALCdevice* device;
    ALCcontext* context;
    std::map<std::string, unsigned> buffers;
};

}  // namespace tk::backends
