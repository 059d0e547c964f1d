/*
 * Loads films through the device's codec and shows the frame that the clock calls for. Play copies
 * `clip` into `started` and notes the time; before each draw, RefreshPicture turns the time
 * elapsed into a frame number. Stop freezes that time, so the picture stays as it is.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/device/Files.h"
#include "platform/render/Stage.h"

namespace tk {

VideoClip VideoClip::Load(const std::string& name) {
    // An absent file becomes empty bytes, so it ends in the same exception as a damaged one or a
    // missing codec.
    const std::string bytes = ReadFile(AssetPath(name + ".ogv")).value_or("");
    VideoClip clip;
    if (auto* codec = Device::Current().Find<VideoCodec>()) {
        clip.stream = codec->Open({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    }
    if (!clip) throw MissingAsset(fmt::format("the video {}.ogv cannot be played", name));
    return clip;
}

float VideoClip::Length() const {
    return stream ? static_cast<float>(stream->Format().frames) / stream->Format().framesPerSecond : 0;
}

void VideoPlayer::Awake() { Stage::Current().onBeforeDraw.Add(*this, &VideoPlayer::RefreshPicture); }

void VideoPlayer::OnEnable() {
    if (playOnWake) Play();
}

void VideoPlayer::Play() {
    if (!IsRunning()) return;
    started = clip;
    startTime = Device::Current().clock.time;
    stopTime.reset();
    // No frame has this number, so the first refresh decodes even if the last run ended on the
    // same frame.
    shownFrame = -1;
}

void VideoPlayer::Play(const VideoClip& newClip) {
    clip = newClip;
    Play();
}

void VideoPlayer::Stop() {
    // A second Stop must not move the frozen position.
    if (!stopTime) stopTime = Device::Current().clock.time;
}

bool VideoPlayer::IsPlaying() const { return started && !stopTime && (loop || Position() < started.Length()); }

double VideoPlayer::Position() const { return stopTime.value_or(Device::Current().clock.time) - startTime; }

void VideoPlayer::RefreshPicture() {
    if (!started || !IsRunning()) return;
    const VideoFormat format = started.stream->Format();
    const auto elapsed = static_cast<int>(Position() * format.framesPerSecond);
    // At 30 frames per second, 3.5 seconds into a film of 90 frames is 105: frame 15 when looping,
    // otherwise the last, 89.
    const int frame = loop ? elapsed % format.frames : std::min(elapsed, format.frames - 1);
    if (std::exchange(shownFrame, frame) == frame) return;
    picture->Resize(format.width, format.height);
    started.stream->Decode(frame, picture->Pixels());
    picture->Apply();
}

}  // namespace tk
