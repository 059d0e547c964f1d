#pragma once

#include "platform/room/RoomListener.h"
#include "race/protocol/RaceEvents.h"
#include "spectator/obstacles/Clearing.h"

namespace tk::spectator {

/// The obstacles on the racer's track. Each goes when the spectators have cleared it.
class ObsticlesList : public RoomListener {
public:
    static inline Singleton<ObsticlesList> Instance;
    static constexpr auto RemoveObstacleEventCode = race::RemoveObstacleEventCode;

    Ref<SceneObject> ObsticlePopUpPlayer;  ///< the racer's warning pop-up
    bool IsObstacleRemoved = false;
    int ObstacleIndex = 0;  ///< the one last chosen by this device's spectator
    Objects PotentialObsticles;

private:
    void Awake() override { Instance = this; }
    void OnEvent(const RoomEvent& event) override;
};

/// The stretch before an obstacle. While the kart is in it and the obstacle stands, it keeps telling the room so and
/// keeps the racer's alert on that obstacle.
class ObsTrigger : public Component {
public:
    static constexpr auto ObstacleEventCode = race::ObstacleEventCode;

    int ObjectIndex = 0;
    Ref<SceneObject> ObsVisualObject;  ///< shown once the kart is inside
    Ref<SceneObject> CameraObj;        ///< shown when it leaves
    bool InZoon = false;

    void SendIndex(int index);

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace tk::spectator
