#pragma once

#include "spectator/obstacles/Clearing.h"

namespace tk::spectator {

class ARMainObstacleBlocks;

/// The spectators' copy of an obstacle. Its fill grows on the room clock while robots work on it, its pieces vanish
/// one by one, and at fill 1 it reports itself cleared and hides.
class ARObsticles : public Component, public ClearingBonuses {
public:
    /// Its place in `RemoveObsticlesAR::ObsticlesAR` and in the racer's list.
    int Index = 0;
    /// Set once the egglet that clears it has been collected.
    bool Unique = false;
    /// Always the number of robots at work here.
    int WorkerBotsCount = 0;
    float currentFill = 0;
    Objects WorkerBots;  ///< slot k holds the robot whose `BotIndex` is k
    Objects Rocks;       ///< the first vanish first
    float baseFillPerSecond = 0.01f;

    // Set by the wall of which this is a block.
    bool UseAsSubObstacle = false;
    int SubIndex = -1;
    Ref<ARMainObstacleBlocks> ParentBlocks;

    Ref<SceneObject> ProgressUIRoot;
    Ref<Image> ProgressFillImage;
    bool ShowUIOnlyWhenWorking = true;
    bool HideUIWhenComplete = true;

    bool IsSubMode() const { return UseAsSubObstacle && ParentBlocks && SubIndex >= 0; }
    int GetFirstInactiveBotIndex() const { return FirstFreeSlot(WorkerBots); }
    float GetSpeedMultiplier() const { return SpeedMultiplier(WorkerBotsCount, WorkerBots); }

    void SetBotActive(int botIndex, bool active);
    void RecountWorkers() { WorkerBotsCount = CountWorking(WorkerBots); }
    /// Takes another device's fill. That is always a little old, so it never lowers the fill while robots work here.
    void AdoptFill(float fill);

    void ApplyRocksFromFill(float fill, bool force) { HidePieces(Rocks, fill, _lastRocksOff, force); }
    void UpdateProgressUI(bool force);
    void ResetEverything_SubMode();

private:
    void OnEnable() override;
    void Update() override;

    double _lastRoomClockTime = 0;
    int _lastRocksOff = -1;
};

struct NewObsticles {
    Objects Obsticle;
};

}  // namespace tk::spectator
