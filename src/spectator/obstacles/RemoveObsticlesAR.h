#pragma once

#include <map>

#include "platform/room/NetworkView.h"
#include "platform/room/RoomListener.h"
#include "race/protocol/RaceEvents.h"
#include "spectator/obstacles/ARObsticles.h"

namespace tk::spectator {

/// Keeps a spectator's obstacle copies in step with the room: shows those that a kart reaches, shares robots, tools
/// and fills, hides what has been cleared, and drives the filler bar of the obstacle that the spectator is at.
class RemoveObsticlesAR : public RoomListener, public ClearingBonuses {
public:
    static inline Singleton<RemoveObsticlesAR> Instance;
    static constexpr auto ObstacleEventCode = race::ObstacleEventCode;
    static constexpr auto RemoveObstacleEventCode = race::RemoveObstacleEventCode;
    static constexpr float kWorkSeconds = 20;

    Ref<NetworkView> PV;  ///< the one on this object, unless set
    std::string targetPlayerName;
    /// Its parent object is the filler panel.
    Ref<Image> RemoveObsFiller;
    /// By gesture index; the sixth starts the egglet hunt.
    Objects ObsticleTypePopUp;
    Objects ObsticlesAR;
    Ref<SceneObject> Egglet, EggletFoundPopUp, EggletCollectedPopUp, Truck, FindTruckPopUp, TruckPopUp, RockWorkerBot;
    /// The filler has just cleared the current obstacle here, and rests until it is re-armed.
    bool IsObstacleRemoved = false;
    /// The spectator is at the obstacle `obsIndex`, which the gesture `GesIndex` finishes.
    bool InZoonNow = false;
    Ref<SceneObject> WorkerBotDeployButton;
    int obsIndex = 0, GesIndex = 0;
    bool AutoFillBar = false;
    float baseAutoFillPerSecond = 0.01f, baseManualFillStep = 0.1f;

    /// With the index of an obstacle that was shown here and has been cleared, by anyone.
    Event<int> onCleared;

    /// Null for an index outside `ObsticlesAR`.
    ARObsticles* ObstacleAt(int index) const { return ComponentAt<ARObsticles>(ObsticlesAR, index); }
    void ShowFillerPanel(bool shown) const;

    /// Tells the others that an obstacle is gone.
    void RemoveObs(bool removed, int index);
    void SyncObstacleFillNetwork(int index, float fill);
    /// Starts that robot's work period on every device.
    void DeployWorkerBotNetwork(int obstacle, int slot);
    void SyncWorkerToolNetwork(int obstacle, int slot, int tool);
    void SyncWorkerToolAndExtendNetwork(int obstacle, int slot, int tool, float extraSeconds);

    /// Shows the current obstacle's fill, and clears the obstacle when that is full.
    void RemoveObsFillerFunction(bool = false);
    bool ShouldAutoFillForCurrentObstacle() const;
    float GetObstacleSpeedMultiplier() const;
    /// Hides the current copy and shows the next one or two.
    void ActivateNextRandomRun();

private:
    void Awake() override;
    void Update() override;
    void OnEvent(const RoomEvent& event) override;
    void OnPlayerPropertiesChanged(const RoomPlayer& player, const Properties& changes) override;
    void OnPlayerLeft(const RoomPlayer& player) override;

    void RPC_SyncObstacleFill(int index, float fill);
    void RPC_DeployWorkerBotTimed(int obstacle, int slot, double start, float seconds);
    void RPC_SetWorkerTool(int obstacle, int slot, int tool);
    void RPC_SetToolAndExtend(int obstacle, int slot, int tool, double now, float extraSeconds);

    WorkerBot* RobotForTool(int obstacle, int slot, int tool) const;
    void ShowReached(int index, int racer);
    void HideCleared(int index);

    // What was cleared stays cleared, however late a racer's last word of it comes, until a racer whose own track
    // holds it again, having started its race since, reaches it. Both are stamped in the order this device heard of
    // them; a start is a racer's own "GameplayReady" going false.
    std::uint64_t heard = 0;
    std::map<int, std::uint64_t> clearedAt;      ///< by index, until the copy is shown again
    std::map<int, std::uint64_t> raceStartedAt;  ///< by the racer's actor number
};

}  // namespace tk::spectator
