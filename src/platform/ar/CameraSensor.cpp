#include "platform/ar/CameraSensor.h"

#include "platform/render/Camera.h"

namespace tk {
namespace {

/// How much table is taken to lie around the print, in metres.
constexpr Vec2 kTableMargin{0.5f, 0.3f};

}  // namespace

CameraSensor::CameraSensor(VideoCameras& cameras, const ArCameraSettings& settings, const ReferenceImage& reference)
    : capture(cameras.Open(0, {})),
      tracker(settings.makeTracker(*reference.texture, reference.printedWidth)),
      fieldOfView(settings.horizontalFieldOfView),
      printedSize(reference.PrintedSize()) {}

void CameraSensor::Sense(ArReading& reading, Camera& camera) {
    if (TexturePtr frame = capture->NextFrame()) waiting = std::move(frame);
    if (work.valid()) {
        // A recording's result is taken exactly when its next frame is due, so that every run is the same.
        const bool due = capture->IsLive() ? work.wait_for(std::chrono::seconds(0)) == std::future_status::ready
                                           : waiting != nullptr;
        if (due) {
            Apply(work.get(), reading);
            shown = inWork;
        }
    }
    if (!work.valid() && waiting) {
        inWork = std::exchange(waiting, nullptr);
        work = std::async(std::launch::async, [this, frame = inWork] { return tracker->Track(*frame, fieldOfView); });
    }
    ShowFrame(camera);
}

void CameraSensor::Apply(const std::optional<Pose>& seen, ArReading& reading) const {
    if (!seen) {
        if (reading.pictureState == TrackingState::Tracking) reading.pictureState = TrackingState::Limited;
        return;
    }
    if (reading.pictureState == TrackingState::None) {
        // The picture is laid where it leaves the phone's place and heading as they were.
        const Quat tilted = FlatPicture() * Inverse(seen->rotation);
        const Quat heading = Quat::Euler(0, reading.phone.rotation.ToEuler().y - tilted.ToEuler().y, 0);
        reading.picture = {reading.phone.position + heading * tilted * seen->position, heading * FlatPicture()};
        reading.surfaces = {{{reading.picture.position, heading}, printedSize + kTableMargin}};
    }
    reading.pictureState = TrackingState::Tracking;
    reading.phone = reading.picture * Inverse(*seen);
}

void CameraSensor::ShowFrame(Camera& camera) const {
    if (!shown) return;
    // The frame fills the screen; what does not fit is cut off evenly.
    const Vec2 frame = shown->Size(), screen = camera.PixelRect().Size();
    const Vec2 cut = screen * std::min(frame.x / screen.x, frame.y / screen.y);
    const Vec2 share{cut.x / frame.x, cut.y / frame.y};
    const float focalLength = frame.x / 2 / std::tan(fieldOfView * kDegToRad / 2);
    camera.backdrop = Camera::Backdrop::Picture;
    camera.backdropPicture = {shown, {(1 - share.x) / 2, (1 - share.y) / 2, share.x, share.y}};
    camera.fieldOfView = 2 * std::atan(cut.y / 2 / focalLength) * kRadToDeg;
}

}  // namespace tk
