#pragma once

#include "platform/room/NetworkView.h"
#include "spectator/obstacles/ARObsticles.h"

namespace tk::spectator {

/// A wall whose blocks are cleared one by one, and which hides when the last is gone. A robot sent to a block costs
/// nothing and works until that block is cleared. It needs a NetworkView on its object.
class ARMainObstacleBlocks : public Component {
public:
    int MainIndex = 0;
    /// Left empty, it is every obstacle copy below the wall.
    std::vector<Ref<ARObsticles>> SubObstacles;

    void DeployOnSub(const ARObsticles* block);
    void DeployOnSubIndex(int sub);
    void NotifySubCleared(int sub);

private:
    void Awake() override;
    /// Null for a block that is cleared or does not exist.
    ARObsticles* OpenBlock(int sub) const;
    void RPC_SetSubBotActive(int main, int sub, int slot, bool active);
    void RPC_SubCleared(int main, int sub);

    Ref<NetworkView> view;
    std::vector<bool> _cleared;
};

/// A block that fills on this device alone, and then stands full until it is told to clear.
class ARSubObstacleBlock : public Component, public ClearingBonuses {
public:
    Objects WorkerBots;
    float MaxFillAmount = 1;
    float CurrentFill = 0;
    float baseFillPerSecond = 0.01f;
    Objects Rocks;
    int BlockIndex = 0;

    void Init(ARMainObstacleBlocks* wall, int index);
    float NormalizedFill() const { return MaxFillAmount <= 0 ? 1 : Clamp01(CurrentFill / MaxFillAmount); }
    int GetFirstInactiveBotIndex() const { return FirstFreeSlot(WorkerBots); }
    int GetActiveBotsCount() const { return CountWorking(WorkerBots); }
    float GetSpeedMultiplier(int robots) const { return SpeedMultiplier(robots, WorkerBots); }

    /// A robot that stands elsewhere in the scene's tree is moved under this block.
    void SetBotActive(int slot, bool active);
    void ForceClearedState();

private:
    void OnEnable() override;
    void Update() override;

    Ref<ARMainObstacleBlocks> _main;
    bool _isCleared = false;
    double _lastRoomClockTime = 0;
    int _lastRocksOff = -1;
};

}  // namespace tk::spectator
