/*
 * Plays clips through OpenAL, on the sound card or into memory. Both ways of opening end in Open,
 * which makes the context current for the calls that follow. Start gives each voice a source of
 * its own, while BufferOf decodes a clip once and lets its voices share the samples. A voice owns
 * its source, so letting go of it ends the sound.
 */
#include "backends/openal/OpenAlOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

namespace tk::backends {
namespace {

class SourceVoice : public AudioOutput::Voice {
public:
    explicit SourceVoice(ALuint generated) : source(generated) {}
    // Deleting a source that is playing stops it first.
    ~SourceVoice() override { alDeleteSources(1, &source); }

    void Adjust(const AudioOutput::Controls& controls) override {
        alSourcef(source, AL_GAIN, controls.volume);
        alSourcef(source, AL_PITCH, controls.pitch);
        alSourcei(source, AL_LOOPING, controls.loop ? AL_TRUE : AL_FALSE);
    }

private:
    ALuint source;
};

}  // namespace

std::shared_ptr<OpenAlOutput> OpenAlOutput::OpenSoundCard() {
    // Where there is no card, the system's sound libraries complain at length on standard error.
    const int standardError = dup(STDERR_FILENO), nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Standard error belongs to the whole process, so it is diverted only while the device is
    // opened.
    dup2(nowhere, STDERR_FILENO);
    ALCdevice* card = alcOpenDevice(nullptr);
    dup2(standardError, STDERR_FILENO);
    close(standardError);
    close(nowhere);
    return Open(card, nullptr);
}

std::shared_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback() {
    // The list holds pairs and ends with 0. Mono floats at this rate are what Listen makes room
    // for.
    constexpr ALCint kFormat[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, kLoopbackRate, 0};
    return Open(alcLoopbackOpenDeviceSOFT(nullptr), kFormat);
}

// Takes over the device and closes it if no context can be made. Null in gives null out, so
// callers need not check what they opened.
std::shared_ptr<OpenAlOutput> OpenAlOutput::Open(ALCdevice* device, const int* attributes) {
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    alcMakeContextCurrent(context);
    return std::shared_ptr<OpenAlOutput>(new OpenAlOutput(device, context));
}

// Buffers go while the context is still current. The context is then released before it is
// destroyed, and the device is closed last.
OpenAlOutput::~OpenAlOutput() {
    for (const auto& [name, buffer] : buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

std::unique_ptr<AudioOutput::Voice> OpenAlOutput::Start(const AudioClip& clip, const Controls& controls) {
    const ALuint buffer = BufferOf(clip);
    ALuint source = 0;
    // This clears any earlier error, so the check below sees only whether a source was to be had.
    // When there is none left, the result is null.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    auto voice = std::make_unique<SourceVoice>(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    voice->Adjust(controls);
    alSourcePlay(source);
    return voice;
}

std::vector<float> OpenAlOutput::Listen(float seconds) {
    // Half a second is 16000 samples. Loopback sound advances only by what is rendered here, so
    // successive calls continue from one another.
    std::vector<float> heard(static_cast<std::size_t>(seconds * kLoopbackRate));
    alcRenderSamplesSOFT(device, heard.data(), static_cast<ALCsizei>(heard.size()));
    return heard;
}

unsigned OpenAlOutput::BufferOf(const AudioClip& clip) {
    // Clips are told apart by name alone, so a second clip of the same name plays the first one's
    // samples. A new entry is 0, which is never a real buffer.
    ALuint& buffer = buffers[clip.Name()];
    if (buffer == 0) {
        const AudioClip::Samples samples = clip.Decode();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, samples.mono.data(),
                     static_cast<ALsizei>(samples.mono.size() * sizeof(std::int16_t)), samples.rate);
    }
    return buffer;
}

}  // namespace tk::backends
