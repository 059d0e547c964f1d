#pragma once

#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/video/VideoCodec.h"

namespace tk {

/// Names a silent film in assets/. Cheap to copy; a default one is "no clip".
class VideoClip {
public:
    VideoClip() = default;
    /// `name` is like "videos/intro". Throws MissingAsset when the file is absent or damaged.
    static VideoClip Load(const std::string& name);

    explicit operator bool() const { return stream != nullptr; }
    bool operator==(const VideoClip&) const = default;
    /// Seconds; 0 for no clip.
    float Length() const;

private:
    friend class VideoPlayer;
    std::shared_ptr<VideoStream> stream;
};

/// Plays a clip into `picture`, for a raw image or a material to show. Only frames that are drawn are decoded.
class VideoPlayer : public Component {
public:
    VideoClip clip;
    bool loop = false;
    bool playOnWake = true;  ///< each time it is enabled
    /// Takes the size of the clip, and keeps the last frame when that ends.
    const TexturePtr picture = std::make_shared<Texture>(1, 1, Color32{0, 0, 0, 255});

    /// Starts `clip` from its beginning.
    void Play();
    void Play(const VideoClip& newClip);
    void Stop();
    bool IsPlaying() const;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    double Position() const;
    void RefreshPicture();

    VideoClip started;
    double startTime = 0;
    std::optional<double> stopTime;
    int shownFrame = -1;
};

}  // namespace tk
