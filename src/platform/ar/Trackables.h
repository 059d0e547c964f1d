#pragma once

#include <optional>

#include "platform/ar/TrackingOrigin.h"
#include "platform/render/Renderer.h"

/// What AR tracking finds. The managers sit on the tracking origin's object and work while they are enabled; what
/// they find becomes objects below it.
namespace tk {

class ArManager : public Component {
protected:
    TrackingOrigin& Origin() const { return *Ref(object().Get<TrackingOrigin>()); }
    virtual void OnSensed(const ArReading& reading) = 0;

private:
    void OnEnable() override;
    void OnDisable() override { Origin().onSensed.Remove(*this); }
};

/// A manager that marks the surfaces seen. Disabling it keeps its marks so far; destroying it discards them.
class SurfaceManager : public ArManager {
public:
    /// Like DestroyComponent, but the marks are gone before the end of the frame.
    void DestroyAtOnce();

protected:
    virtual void Discard() = 0;

private:
    void OnDestroy() override { Discard(); }
};

/// The printed picture. Its +z axis points out of the paper.
class TrackedImage : public Component {
public:
    std::string referenceName;
    TrackingState trackingState = TrackingState::None;
};

struct TrackedImageChanges {
    std::vector<Ref<TrackedImage>> added, updated;
};

class TrackedImageManager : public ArManager {
public:
    /// When the picture is first seen, and whenever its state or its place in the room changes.
    Event<const TrackedImageChanges&> onChanged;

private:
    void OnSensed(const ArReading& reading) override;

    Ref<TrackedImage> image;
};

/// A piece of floor, table or wall. Its +y axis is its normal.
class ArPlane : public Component {
public:
    Vec2 size;  ///< metres along x and z
    Ref<MeshRenderer> renderer;
};

enum class PlaneDetection { None = 0, Horizontal = 1, Vertical = 2, HorizontalAndVertical = 3 };

/// Makes a plane of each surface of the kinds requested.
class PlaneManager : public SurfaceManager {
public:
    PlaneDetection requestedDetectionMode = PlaneDetection::HorizontalAndVertical;

    const std::vector<Ref<ArPlane>>& Planes() const { return planes; }

private:
    void OnSensed(const ArReading& reading) override;
    void Discard() override;

    std::vector<Ref<ArPlane>> planes;
    std::vector<std::size_t> taken;  ///< places in the reading's surfaces
};

/// Marks scattered points of the surfaces seen.
class PointCloudManager : public SurfaceManager {
private:
    void OnSensed(const ArReading& reading) override;
    void Discard() override;

    std::size_t surfacesMarked = 0;
    Ref<MeshRenderer> marks;
};

struct PlaneHit {
    Pose pose;  ///< in the world, with the plane's rotation
    float distance = 0;
};

class RaycastManager : public Component {
public:
    /// The detected planes that lie under a screen pixel, within their boundaries, nearest first.
    bool Raycast(Vec2 screenPoint, std::vector<PlaneHit>& hits) const;
};

/// Keeps its object at its place in the real room when the tracking origin is moved.
class Anchor : public Component {
private:
    void OnEnable() override;
    void LateUpdate() override;

    Ref<Transform> origin;
    Mat4 originWas;
    Quat originRotationWas;
};

}  // namespace tk
