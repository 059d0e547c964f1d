/*
 * Loads Ogg Vorbis sounds by name and decodes them when asked. Every clip of one name shares a
 * single `File` that holds the compressed bytes, so copying a clip copies a pointer, and two clips
 * are equal when they point to the same `File`.
 */
#include "platform/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <map>

#include "platform/device/Files.h"

namespace tk {
namespace {

auto OpenVorbis(const std::string& name, const std::string& bytes) {
    // The stream reads straight from `bytes` without copying them, so they must outlive it.
    std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> stream(
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                               nullptr, nullptr),
        stb_vorbis_close);
    if (!stream) throw MissingAsset("the sound " + name + " is damaged");
    return stream;
}

}  // namespace

struct AudioClip::File {
    std::string name, bytes;
    float seconds;
};

AudioClip AudioClip::Load(const std::string& name) {
    // Assets never change, so all devices share them.
    static std::map<std::string, AudioClip> loaded;
    // This makes an empty entry first. If loading throws, the entry stays empty and the next call
    // tries again.
    AudioClip& clip = loaded[name];
    if (!clip) {
        std::string bytes = ReadFile(AssetPath(name + ".ogg")).value_or("");
        const float seconds = stb_vorbis_stream_length_in_seconds(OpenVorbis(name, bytes).get());
        clip.file = std::make_shared<File>(File{name, std::move(bytes), seconds});
    }
    return clip;
}

std::string AudioClip::Name() const { return file ? file->name : ""; }

float AudioClip::Length() const { return file ? file->seconds : 0; }

AudioClip::Samples AudioClip::Decode() const {
    if (!file) return {};
    const auto stream = OpenVorbis(file->name, file->bytes);
    Samples samples{static_cast<int>(stb_vorbis_get_info(stream.get()).sample_rate)};
    samples.mono.resize(stb_vorbis_stream_length_in_samples(stream.get()));
    // The stream's stated length is an upper bound here; the second resize cuts the samples to the
    // number really decoded.
    samples.mono.resize(stb_vorbis_get_samples_short_interleaved(stream.get(), 1, samples.mono.data(),
                                                                 static_cast<int>(samples.mono.size())));
    return samples;
}

}  // namespace tk
