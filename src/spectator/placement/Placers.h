#pragma once

#include <map>

#include "spectator/placement/OriginRelocators.h"

/// Ways to put something in the real room that leave the world where it is.
namespace tk::spectator {

/// Lays the map's root flat on the printed picture, has its pose sent to the room, and keeps it there.
class ImageTrackingScript : public ImageListener {
public:
    Ref<SceneObject> EnvRoot;  ///< carries a MapTransformSender
    Ref<SceneObject> ARMap;    ///< shown with it

private:
    void OnImageAdded(TrackedImage& image) override;
    void OnImageUpdated(TrackedImage& image) override;

    std::map<std::string, Ref<SceneObject>> spawnedObjects;  ///< by the picture's name
};

/// Makes one object, anchored to the first picture found. It sits on the image manager's object.
class ImageAnchorSpawner : public ImageListener {
public:
    Template objectTemplate;
    Vec3 offset;

private:
    void Awake() override { trackedImageManager = object().Get<TrackedImageManager>(); }
    void OnImageAdded(TrackedImage& image) override;

    Ref<SceneObject> spawnedObject;
    Ref<Anchor> anchor;
};

/// Shows and anchors an object, where it stands, once the middle of the screen first rests on a plane.
class ARPlaceObject : public Component {
public:
    Ref<SceneObject> objectToPlace;
    Ref<RaycastManager> raycastManager;
    bool objectPlaced = false;

private:
    void Update() override;
};

}  // namespace tk::spectator
