#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tk {

/// Names a sound in assets/. Cheap to copy; a default one is "no clip".
class AudioClip {
public:
    struct Samples {
        int rate = 0;
        std::vector<std::int16_t> mono;
    };

    AudioClip() = default;
    /// `name` is like "sounds/click" or "speech/3". Throws MissingAsset when the file is absent or damaged.
    static AudioClip Load(const std::string& name);

    explicit operator bool() const { return file != nullptr; }
    bool operator==(const AudioClip&) const = default;

    std::string Name() const;
    /// Seconds at pitch 1; 0 for no clip.
    float Length() const;
    Samples Decode() const;

private:
    struct File;
    std::shared_ptr<const File> file;
};

}  // namespace tk
