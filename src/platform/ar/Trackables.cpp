/*
 * Turns each AR reading into scene objects below the tracking origin. Enabled managers are called
 * through the origin's onSensed event and compare the reading with what they have already made, so
 * repeated readings add nothing twice. Planes and points refer to surfaces by index, which
 * requires the reading's list to keep its order and only grow. RaycastManager queries the planes
 * made here, and Anchor makes up for moves of the origin itself.
 */
#include "platform/ar/Trackables.h"

namespace tk {
namespace {

/// Clear of the surface itself, in metres.
constexpr float kLift = 0.002f;

/// A square facing up, whose texture repeats once a metre.
void AddPatch(Mesh& mesh, const Pose& pose, Vec2 size) {
    const auto corner = [&](float x, float z) {
        const Vec2 at = Scale({x, z}, size / 2);
        // The offset in metres doubles as the texture coordinate: a patch of 1.2 by 0.8 m runs
        // from -0.6 to 0.6 and from -0.4 to 0.4.
        return Vertex{pose * Vec3{at.x, kLift, at.y}, pose.rotation * kUp, at};
    };
    mesh.AddQuad(corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1));
    mesh.Apply();
}

MeshRenderer& AddMarking(SceneObject& object, MaterialPtr material) {
    auto& renderer = object.Add<MeshRenderer>();
    renderer.mesh = std::make_shared<Mesh>();
    // Without a material the mesh is still built but not drawn. The test has to precede the move,
    // which gives the pointer away.
    renderer.SetEnabled(material != nullptr);
    renderer.material = std::move(material);
    return renderer;
}

void Remove(SceneObject& object) {
    // Takes the object out of play at once, whenever the destruction itself is carried out.
    object.SetActive(false);
    object.Destroy();
}

}  // namespace

void ArManager::OnEnable() {
    // Registered under this component, which is the key OnDisable uses to remove it again.
    Origin().onSensed.Add(*this, [this] { Guarded([this] { OnSensed(Origin().Reading()); }); });
}

void TrackedImageManager::OnSensed(const ArReading& reading) {
    if (reading.pictureState == TrackingState::None) return;
    TrackedImageChanges changes;
    if (!image) {
        image = object().CreateChild("TrackedImage").Add<TrackedImage>();
        image->referenceName = Origin().referenceImage.name;
        changes.added = {image};
    } else if (image->trackingState != reading.pictureState ||
               image->transform().LocalPosition() != reading.picture.position) {
        changes.updated = {image};
    } else {
        return;
    }
    image->trackingState = reading.pictureState;
    image->transform().SetLocalPosition(reading.picture.position);
    image->transform().SetLocalRotation(reading.picture.rotation);
    // Fired last, so that listeners reading the image through the changes find its new state and
    // pose.
    onChanged.Fire(changes);
}

void SurfaceManager::DestroyAtOnce() {
    // Disabled first, so that no further reading adds marks this frame. OnDestroy calls Discard a
    // second time, which then finds nothing left.
    SetEnabled(false);
    Discard();
    DestroyComponent();
}

void PlaneManager::OnSensed(const ArReading& reading) {
    for (std::size_t i = 0; i < reading.surfaces.size(); ++i) {
        const Surface& surface = reading.surfaces[i];
        const auto kind = surface.IsVertical() ? PlaneDetection::Vertical : PlaneDetection::Horizontal;
        const bool wanted = static_cast<int>(requestedDetectionMode) & static_cast<int>(kind);
        // A surface of an unwanted kind is not noted as taken, so it still gets its plane if the
        // mode is widened later.
        if (!wanted || std::ranges::find(taken, i) != taken.end()) continue;
        taken.push_back(i);
        SceneObject& found = object().CreateChild("Plane", surface.pose.position);
        found.transform.SetLocalRotation(surface.pose.rotation);
        auto& plane = found.Add<ArPlane>();
        plane.size = surface.size;
        plane.renderer = AddMarking(found, Origin().planeMaterial);
        // The patch has no pose of its own because the plane's object carries it. Raycast relies
        // on this when it tests hits in the plane's local space.
        AddPatch(*plane.renderer->mesh, {}, surface.size);
        planes.emplace_back(plane);
    }
}

void PlaneManager::Discard() {
    for (const auto& plane : std::exchange(planes, {})) {
        if (plane) Remove(plane->object());
    }
}

void PointCloudManager::OnSensed(const ArReading& reading) {
    constexpr int kPointsPerSurface = 40;
    constexpr Vec2 kMarkSize{0.008f, 0.008f};
    for (; surfacesMarked < reading.surfaces.size(); ++surfacesMarked) {
        if (!marks) marks = AddMarking(object().CreateChild("Points"), Origin().pointMaterial);
        const Surface& surface = reading.surfaces[surfacesMarked];
        // Seeded by the surface's index, so a surface gets the same scatter on every run.
        Random scatter(surfacesMarked + 1);
        for (int i = 0; i < kPointsPerSurface; ++i) {
            const Vec2 at = Scale({scatter.Range(-0.5f, 0.5f), scatter.Range(-0.5f, 0.5f)}, surface.size);
            // All points share one mesh, so each patch is placed by its full pose in the tracking
            // space.
            AddPatch(*marks->mesh, {surface.pose * Vec3{at.x, 0, at.y}, surface.pose.rotation}, kMarkSize);
        }
    }
}

void PointCloudManager::Discard() {
    if (marks) Remove(marks->object());
    marks = nullptr;
}

bool RaycastManager::Raycast(Vec2 screenPoint, std::vector<PlaneHit>& hits) const {
    hits.clear();
    const auto* origin = object().Get<TrackingOrigin>();
    if (!origin) return false;
    const Ray ray = origin->camera->ScreenPointToRay(screenPoint);
    for (ArPlane* plane : object().GetAllInChildren<ArPlane>()) {
        const Transform& at = plane->transform();
        // Distance along the ray to the plane: from 0.6 m above, with a direction whose part along
        // the normal is -0.5, it is -0.6 / -0.5 = 1.2. The signs cancel, so a plane is also hit
        // from beneath; a negative result lies behind the camera.
        const float distance = Dot(at.Position() - ray.origin, at.Up()) / Dot(ray.direction, at.Up());
        if (distance > 0 && Surface{{}, plane->size}.Covers(at.ToLocal(ray.At(distance)))) {
            hits.push_back({{ray.At(distance), at.Rotation()}, distance});
        }
    }
    std::ranges::sort(hits, {}, &PlaneHit::distance);
    return !hits.empty();
}

void Anchor::OnEnable() {
    const TrackingOrigin* current = TrackingOrigin::Current();
    if (!current) return;
    origin = current->transform();
    // Taken anew at each enabling, so moves of the origin while the anchor was disabled are not
    // made up for.
    originWas = origin->Matrix();
    originRotationWas = origin->Rotation();
}

void Anchor::LateUpdate() {
    if (!origin || origin->Matrix() == originWas) return;
    // An object below the origin has already moved with it and would be shifted twice. Others go
    // through the origin's old space into its new one: if the origin moves from x = 0 to 2, an
    // anchor at 1 goes to 3.
    if (!object().IsWithin(origin->object())) {
        transform().SetPose({origin->ToWorld(Inverse(originWas).Point(transform().Position())),
                             origin->Rotation() * Inverse(originRotationWas) * transform().Rotation()});
    }
    // Updated in both cases, so an object later taken out from under the origin does not receive
    // old moves.
    originWas = origin->Matrix();
    originRotationWas = origin->Rotation();
}

}  // namespace tk
