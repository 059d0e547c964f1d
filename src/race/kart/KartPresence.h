#pragma once

#include <string>
#include <vector>

#include "platform/room/NetworkView.h"
#include "platform/ui/Label.h"

namespace tk::race {

/// Puts this device's kart on its place of the grid, and makes it the local player's in the room.
class KartSpawner : public Component {
public:
    Ref<SceneObject> LocalKart;  ///< its first child carries the network view
    std::vector<Ref<Transform>> spawnPoints;

private:
    void Start() override;
    bool TryUseSceneKart(const Transform& spawnPoint);
};

/// Tells the room, every frame, where the local player's kart is. Sits on or below the kart's network view.
class KartTransformSync : public Component {
private:
    void Start() override;
    void Update() override;

    Ref<NetworkView> view;
    std::string myPlayerName;
};

/// Another racer's kart, gliding after the poses that it is handed.
class ARKartFollower : public Component {
public:
    float OffSetY_AR = 0.01f;
    Ref<Label> playerNameText;

    void SetTransform(Vec3 pos, Quat rot, const std::string& PlayerName);
    const std::string& RacerName() const { return Name; }

private:
    void FixedUpdate() override;

    std::string Name;
    Vec3 receivedPosition;
    Quat receivedRotation;
};

}  // namespace tk::race
