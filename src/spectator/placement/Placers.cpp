/*
 * Puts content on a picture or plane that AR has found, without touching the tracking origin. Two
 * of the placers react to pictures through ImageListener; the third casts a ray from the middle of
 * the screen every frame until it hits a plane.
 */
#include "spectator/placement/Placers.h"

#include "spectator/placement/MapTransform.h"

namespace tk::spectator {

void ImageTrackingScript::OnImageAdded(TrackedImage& image) {
    // The insertion is also the test: a name that is already recorded leaves the map as it is.
    if (!EnvRoot || !spawnedObjects.try_emplace(image.referenceName, EnvRoot).second) return;
    EnvRoot->SetActive(true);
    SetActive(ARMap, true);
    EnvRoot->transform.SetPose(
        {image.transform().Position(), image.transform().Rotation() * Quat::Euler(-180, -90, -90)});
    // Sent after SetPose, so that the room gets the new pose.
    if (auto* sender = EnvRoot->Get<MapTransformSender>()) sender->ForceSendOnce();
    EnvRoot->SetParent(&image.object());
    EnvRoot->Add<Anchor>();
}

void ImageTrackingScript::OnImageUpdated(TrackedImage& image) {
    const auto placed = spawnedObjects.find(image.referenceName);
    if (placed != spawnedObjects.end() && placed->second)
        placed->second->transform.SetPosition(image.transform().Position());
}

void ImageAnchorSpawner::OnImageAdded(TrackedImage& image) {
    Log("image detected : {}", image.referenceName);
    if (spawnedObject || !objectTemplate) return;
    anchor = image.object().Add<Anchor>();
    spawnedObject = scene().Instantiate(objectTemplate, &anchor->object());
    // Local to the anchor on the picture's object, so the offset runs along the picture's axes.
    spawnedObject->transform.SetLocalPosition(offset);
    spawnedObject->transform.SetLocalRotation({});
}

void ARPlaceObject::Update() {
    if (objectPlaced || !objectToPlace || !raycastManager) return;
    std::vector<PlaneHit> hits;
    if (!raycastManager->Raycast(Device::Current().screen.Size() / 2, hits)) return;
    objectToPlace->SetActive(true);
    objectToPlace->Add<Anchor>();
    objectPlaced = true;
}

}  // namespace tk::spectator
