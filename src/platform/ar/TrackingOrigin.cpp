/*
 * Once a frame, before the updates, the session system has the enabled origin take a new reading,
 * move the camera to the phone's pose in it and tell the listeners. The reading comes from the
 * camera sensor while there is one, and otherwise from the simulated room. A sensor that throws is
 * dropped, and none is made again until the origin is next enabled.
 */
#include "platform/ar/TrackingOrigin.h"

#include "platform/ar/CameraSensor.h"
#include "platform/ar/SimulatedRoom.h"

namespace tk {

class ArSession : public System {
public:
    Ref<TrackingOrigin> origin;

    void Run(Phase phase) override {
        if (phase == Phase::BeforeUpdate && origin) origin->Sense();
    }
};

TrackingOrigin::TrackingOrigin() = default;

TrackingOrigin::~TrackingOrigin() = default;

TrackingOrigin* TrackingOrigin::Current() { return Device::Current().Get<ArSession>().origin.Get(); }

void TrackingOrigin::OnEnable() {
    Device& device = Device::Current();
    device.Get<ArSession>().origin = this;
    // With neither a sensor nor a room, `Sense` writes this pose back each frame, so the camera
    // stays where it was.
    reading.phone = {camera->transform().LocalPosition(), camera->transform().LocalRotation()};
    const auto* settings = device.Find<ArCameraSettings>();
    auto* cameras = device.Find<VideoCameras>();
    try {
        if (settings && cameras) sensor = std::make_unique<CameraSensor>(*cameras, *settings, referenceImage);
    } catch (const std::exception& failure) {
        FallBack(failure);
    }
    ShowRoom();
}

void TrackingOrigin::OnDisable() {
    // Another origin may have been enabled since and taken the place; it must keep it.
    if (Current() == this) Device::Current().Get<ArSession>().origin = nullptr;
    sensor.reset();
}

void TrackingOrigin::Sense() {
    try {
        if (sensor) sensor->Sense(reading, *camera);
    } catch (const std::exception& failure) {
        FallBack(failure);
        ShowRoom();
    }
    // Not an else: when the sensor has just failed above, the room fills the reading within the
    // same frame.
    if (!sensor && simulatedRoom) simulatedRoom->Sense(reading);
    camera->transform().SetLocalPosition(reading.phone.position);
    camera->transform().SetLocalRotation(reading.phone.rotation);
    onSensed.Fire();
}

void TrackingOrigin::FallBack(const std::exception& failure) {
    LogWarning("The camera failed ({}); using the simulated room.", failure.what());
    sensor.reset();
    if (!simulatedRoom || reading.pictureState == TrackingState::None) return;
    // Whatever was placed on the real print stays on the simulated one.
    const Vec3 where = transform().ToWorld(reading.picture.position);
    transform().SetRotation(transform().Rotation() * reading.picture.rotation *
                            Inverse(simulatedRoom->picture.rotation));
    // The turn comes first because `ToWorld` depends on it. Unturned at scale 1, with the origin
    // at 0, the real print at (1, 0, 0) and the simulated one at (0, 0, 2), the origin moves to
    // (1, 0, -2), which puts the simulated print at (1, 0, 0).
    transform().SetPosition(transform().Position() + where - transform().ToWorld(simulatedRoom->picture.position));
    reading.surfaces.clear();
}

void TrackingOrigin::ShowRoom() {
    if (!simulatedRoom) return;
    simulatedRoom->object().SetActive(!sensor);
    if (sensor) return;
    camera->backdrop = Camera::Backdrop::Color;
    camera->backdropPicture = {};
    camera->fieldOfView = simulatedRoom->fieldOfView;
}

}  // namespace tk
