#pragma once

#include "platform/ar/ArReading.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace tk {

class CameraSensor;
class SimulatedRoom;

/// Ties the real room to the world: its object's own space is the tracking space, in metres. Moving it moves the real
/// room through the world, and its scale is the number of world units to a metre.
///
/// While enabled it carries `camera` with the phone, before any component's Update. It looks through the device's
/// camera where `ArCameraSettings` are provided, and otherwise, or once that fails, into the simulated room.
class TrackingOrigin : public Component {
public:
    Ref<Camera> camera;  ///< below this object
    Ref<SimulatedRoom> simulatedRoom;
    ReferenceImage referenceImage;
    /// How detected planes and points are shown; without a material they are not.
    MaterialPtr planeMaterial, pointMaterial;

    /// After each new reading; the managers on this object listen.
    SceneEvent onSensed;

    TrackingOrigin();
    ~TrackingOrigin() override;

    /// The enabled origin of this device, or null.
    static TrackingOrigin* Current();

    const ArReading& Reading() const { return reading; }

private:
    friend class ArSession;

    void OnEnable() override;
    void OnDisable() override;
    void Sense();
    void FallBack(const std::exception& failure);
    void ShowRoom();

    ArReading reading;
    std::unique_ptr<CameraSensor> sensor;
};

}  // namespace tk
