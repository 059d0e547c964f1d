/*
 * Handles walls that are cleared block by block. ARMainObstacleBlocks numbers its blocks and links
 * them to itself, sends deployments and clearings through the network view, and changes its state
 * in the handlers for those calls; once all blocks are marked, the wall hides. ARSubObstacleBlock
 * grows its own fill on the room clock and stops for good after ForceClearedState.
 */
#include "spectator/obstacles/Walls.h"

#include "race/protocol/RaceProperties.h"
#include "race/protocol/RemoteCalls.h"

namespace tk::spectator {

void ARMainObstacleBlocks::DeployOnSub(const ARObsticles* block) {
    if (block) DeployOnSubIndex(block->SubIndex);
}

void ARMainObstacleBlocks::DeployOnSubIndex(int sub) {
    const ARObsticles* block = OpenBlock(sub);
    const int slot = block ? block->GetFirstInactiveBotIndex() : -1;
    // Only sends the request; the robot is switched on in RPC_SetSubBotActive. The slot is -1 when
    // the block is cleared, absent or has no free slot, and then nothing is sent.
    if (slot >= 0 && view) view->Call(race::SubBotActivated{MainIndex, sub, slot, true});
}

void ARMainObstacleBlocks::NotifySubCleared(int sub) {
    if (view) view->Call(race::SubCleared{MainIndex, sub});
}

void ARMainObstacleBlocks::Awake() {
    if (SubObstacles.empty()) {
        // Inactive blocks are included, or the wall could count as cleared without them.
        for (ARObsticles* block : object().GetAllInChildren<ARObsticles>(Inactive::Include))
            SubObstacles.push_back(block);
    }
    // Sized only after the list is complete, since OpenBlock and RPC_SubCleared take their bounds
    // from it.
    _cleared.assign(SubObstacles.size(), false);
    for (int sub = 0; sub < std::ssize(SubObstacles); ++sub) {
        if (ARObsticles* block = EntryAt(SubObstacles, sub)) {
            // These three fields together make IsSubMode() true, so that the block reports its
            // clearing to this wall and not to RemoveObsticlesAR.
            block->ParentBlocks = this;
            block->UseAsSubObstacle = true;
            block->SubIndex = sub;
        }
    }
    view = object().Get<NetworkView>();
    if (!view) return;
    view->On<race::SubBotActivated>(*this, &ARMainObstacleBlocks::RPC_SetSubBotActive, race::FromSpectator);
    view->On<race::SubCleared>(*this, &ARMainObstacleBlocks::RPC_SubCleared, race::FromSpectator);
}

ARObsticles* ARMainObstacleBlocks::OpenBlock(int sub) const {
    return sub >= 0 && sub < std::ssize(_cleared) && !_cleared[sub] ? EntryAt(SubObstacles, sub) : nullptr;
}

void ARMainObstacleBlocks::RPC_SetSubBotActive(int main, int sub, int slot, bool active) {
    // A cleared block is no longer open, so a deployment that arrives late cannot put robots back
    // on it.
    if (ARObsticles* block = OpenBlock(sub); block && main == MainIndex) block->SetBotActive(slot, active);
}

void ARMainObstacleBlocks::RPC_SubCleared(int main, int sub) {
    if (main != MainIndex || sub < 0 || sub >= std::ssize(_cleared)) return;
    _cleared[sub] = true;
    // Marking a block twice does no harm: of three blocks, the wall hides only when three
    // different ones are marked.
    if (std::count(_cleared.begin(), _cleared.end(), false) == 0) object().SetActive(false);
}

void ARSubObstacleBlock::Init(ARMainObstacleBlocks* wall, int index) {
    _main = wall;
    BlockIndex = index;
}

void ARSubObstacleBlock::SetBotActive(int slot, bool active) {
    SceneObject* robot = _isCleared ? nullptr : EntryAt(WorkerBots, slot);
    if (!robot) return;
    if (robot->Parent() != &object()) robot->SetParent(&object());
    robot->SetActive(active);
}

void ARSubObstacleBlock::ForceClearedState() {
    // Only the first call does the work; later ones find the flag set and return.
    if (std::exchange(_isCleared, true)) return;
    SetAllActive(WorkerBots, false);
    SetAllActive(Rocks, false);
    object().SetActive(false);
}

void ARSubObstacleBlock::OnEnable() {
    TakeRoomSeconds(_lastRoomClockTime);
    HidePieces(Rocks, NormalizedFill(), _lastRocksOff, true);
}

void ARSubObstacleBlock::Update() {
    if (_isCleared) return;
    // Taken even when no robot works, so that idle time is not added once one does.
    const float seconds = TakeRoomSeconds(_lastRoomClockTime);
    const int robots = GetActiveBotsCount();
    if (robots == 0) return;
    CurrentFill = Clamp(CurrentFill + baseFillPerSecond * GetSpeedMultiplier(robots) * seconds, 0, MaxFillAmount);
    // Forced at the maximum, so the rocks are set again even if the hidden count has not changed.
    HidePieces(Rocks, NormalizedFill(), _lastRocksOff, CurrentFill >= MaxFillAmount);
}

}  // namespace tk::spectator
