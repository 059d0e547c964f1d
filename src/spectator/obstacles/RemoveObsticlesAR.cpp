/*
 * Keeps this device's obstacle copies in step with the room over two channels. Room events tell
 * that a racer has reached an obstacle or that a spectator has cleared one; calls through the
 * network view carry fills, robots and tools. Handlers look the obstacle up by index and drop an
 * index that leads nowhere. Clearings and race starts draw their stamps from one counter, and
 * comparing the two decides whether a reached obstacle may be shown again.
 */
#include "spectator/obstacles/RemoveObsticlesAR.h"

#include "race/protocol/RaceProperties.h"
#include "race/protocol/RemoteCalls.h"

namespace tk::spectator {

using namespace race;

void RemoveObsticlesAR::ShowFillerPanel(bool shown) const {
    if (RemoveObsFiller) SetActive(RemoveObsFiller->object().Parent(), shown);
}

void RemoveObsticlesAR::RemoveObs(bool removed, int index) {
    Room().Raise(ObstacleRemoved{removed, index});
    if (removed) HideCleared(index);
}

void RemoveObsticlesAR::SyncObstacleFillNetwork(int index, float fill) {
    if (PV) PV->Call(ObstacleFill{index, fill});
}

void RemoveObsticlesAR::DeployWorkerBotNetwork(int obstacle, int slot) {
    // Read once and sent along, so that the robot works the same period everywhere: a start at 100
    // means an end at 120, however late the call arrives.
    const double start = Room().Time();
    RPC_DeployWorkerBotTimed(obstacle, slot, start, kWorkSeconds);
    if (PV) PV->Call(WorkerDeployed{obstacle, slot, start, kWorkSeconds});
}

void RemoveObsticlesAR::SyncWorkerToolNetwork(int obstacle, int slot, int tool) {
    if (PV) PV->Call(WorkerToolSet{obstacle, slot, tool});
}

void RemoveObsticlesAR::SyncWorkerToolAndExtendNetwork(int obstacle, int slot, int tool, float extraSeconds) {
    if (PV) PV->Call(WorkerToolExtended{obstacle, slot, tool, Room().Time(), extraSeconds});
}

void RemoveObsticlesAR::RemoveObsFillerFunction(bool) {
    ARObsticles* obstacle = ObstacleAt(obsIndex);
    if (!obstacle) return;
    const bool full = obstacle->currentFill >= 1;
    // Emptied before the bar is drawn and the copy hidden, so the bar falls back to zero and no
    // full fill is left on the copy.
    if (full) obstacle->currentFill = 0;
    if (RemoveObsFiller) RemoveObsFiller->SetFillAmount(obstacle->currentFill);
    if (!full) return;
    SetActive(EntryAt(ObsticleTypePopUp, GesIndex), false);
    ShowFillerPanel(false);
    // These flags are settled before RemoveObs, because its HideCleared can fire onCleared and
    // listeners may read them.
    IsObstacleRemoved = true;
    InZoonNow = AutoFillBar = false;
    RemoveObs(true, obsIndex);
}

bool RemoveObsticlesAR::ShouldAutoFillForCurrentObstacle() const {
    const ARObsticles* obstacle = ObstacleAt(obsIndex);
    return obstacle && obstacle->object().IsActive() && obstacle->WorkerBotsCount > 0 && !IsObstacleRemoved;
}

float RemoveObsticlesAR::GetObstacleSpeedMultiplier() const {
    const ARObsticles* obstacle = ObstacleAt(obsIndex);
    // Applies this object's own bonuses to the obstacle's robots, not those set on the obstacle.
    // Without a current obstacle the speed is 1.
    return obstacle ? SpeedMultiplier(CountWorking(obstacle->WorkerBots), obstacle->WorkerBots) : 1;
}

void RemoveObsticlesAR::ActivateNextRandomRun() {
    // With `obsIndex` 3 and a draw of 2, entries 5 and 4 are shown and 3 is hidden. `obsIndex`
    // itself does not move; ShowReached sets it.
    for (int ahead = Rng().Between(1, 2); ahead > 0; --ahead) SetActive(EntryAt(ObsticlesAR, obsIndex + ahead), true);
    SetActive(EntryAt(ObsticlesAR, obsIndex), false);
}

void RemoveObsticlesAR::Awake() {
    Instance = this;
    if (!PV) PV = object().Get<NetworkView>();
    // Without a view, fills, robots and tools are neither sent nor received, but room events still
    // work.
    if (!PV) return;
    PV->On<ObstacleFill>(*this, &RemoveObsticlesAR::RPC_SyncObstacleFill, race::FromSpectator);
    PV->On<WorkerDeployed>(*this, &RemoveObsticlesAR::RPC_DeployWorkerBotTimed, race::FromSpectator);
    PV->On<WorkerToolSet>(*this, &RemoveObsticlesAR::RPC_SetWorkerTool, race::FromSpectator);
    PV->On<WorkerToolExtended>(*this, &RemoveObsticlesAR::RPC_SetToolAndExtend, race::FromSpectator);
}

void RemoveObsticlesAR::Update() {
    // Worked out afresh each frame, so a value set elsewhere lasts only until here. The call below
    // does not grow the fill; it shows what ARObsticles::Update has reached.
    AutoFillBar = ShouldAutoFillForCurrentObstacle();
    if (AutoFillBar) RemoveObsFillerFunction();
}

// A kart reaches an obstacle only on its racer's device, and only spectators clear one. Who sent it is the room's
// stamp, and what the sender is, the type it joined with.
void RemoveObsticlesAR::OnEvent(const RoomEvent& event) {
    const RoomPlayer* sender = Room().FindPlayer(event.sender);
    if (!sender) return;
    if (const auto reached = event.As<ObstacleReached>(); reached && IsRacer(*sender)) {
        ShowReached(reached->index, sender->actor);
    }
    if (const auto removed = event.As<ObstacleRemoved>(); removed && removed->removed && IsSpectator(*sender)) {
        // HideCleared checks the index too, but an unknown one must also not re-arm the filler
        // through the line after it.
        if (!EntryAt(ObsticlesAR, removed->index)) return;
        HideCleared(removed->index);
        IsObstacleRemoved = false;
    }
}

/// Fills are not buffered, so a spectator who has just arrived is told of the work that stands half done. A device
/// that opens the race scene says that it is not ready yet: from then on its track stands whole again.
void RemoveObsticlesAR::OnPlayerPropertiesChanged(const RoomPlayer& player, const Properties& changes) {
    // Only an explicit false counts as a start; a change that does not mention the property gives
    // no value and leaves no stamp.
    if (Lookup(changes, PROP_PLAYER_READY).As<bool>() == false) raceStartedAt[player.actor] = ++heard;
    if (player.actor == Room().LocalActor() || !changes.contains(PROP_SPEC_READY)) return;
    for (int index = 0; index < std::ssize(ObsticlesAR); ++index) {
        const ARObsticles* obstacle = ObstacleAt(index);
        // Cleared obstacles are left out, so that the newcomer is not sent a fill for something
        // already gone.
        if (obstacle && obstacle->currentFill > 0 && !clearedAt.contains(index)) {
            SyncObstacleFillNetwork(index, obstacle->currentFill);
        }
    }
}

void RemoveObsticlesAR::OnPlayerLeft(const RoomPlayer& player) { raceStartedAt.erase(player.actor); }

void RemoveObsticlesAR::RPC_SyncObstacleFill(int index, float fill) {
    ARObsticles* obstacle = ObstacleAt(index);
    if (!obstacle) return;
    obstacle->AdoptFill(fill);
    // Shows the obstacle's own fill rather than the received one, since AdoptFill may have kept a
    // higher value.
    if (index == obsIndex && RemoveObsFiller) RemoveObsFiller->SetFillAmount(obstacle->currentFill);
}

void RemoveObsticlesAR::RPC_DeployWorkerBotTimed(int obstacle, int slot, double start, float seconds) {
    ARObsticles* site = ObstacleAt(obstacle);
    // Testing the sum covers both numbers: if either is infinite or not a number, so is the sum.
    if (!site || !std::isfinite(start + seconds)) return;
    site->SetBotActive(slot, true);
    auto* robot = ComponentAt<WorkerBot>(site->WorkerBots, slot);
    if (!robot) return;
    robot->obstacleIndex = obstacle;
    robot->workerIndex = slot;
    robot->StartWorkNetwork(start, seconds);
    // A replayed period that is over ends now, before this device could send the others its own empty fill.
    robot->TickWork();
}

void RemoveObsticlesAR::RPC_SetWorkerTool(int obstacle, int slot, int tool) {
    WorkerBot* robot = RobotForTool(obstacle, slot, tool);
    if (!robot) return;
    // Switching on a robot whose period has run out would leave it working for ever.
    if (!robot->HasFinishedWork()) robot->object().SetActive(true);
    robot->ApplyToolFromNetwork(static_cast<ToolType>(tool));
}

void RemoveObsticlesAR::RPC_SetToolAndExtend(int obstacle, int slot, int tool, double now, float extraSeconds) {
    WorkerBot* robot = RobotForTool(obstacle, slot, tool);
    if (!robot || !std::isfinite(now + extraSeconds)) return;
    // Switched on without asking whether the work had finished, unlike in RPC_SetWorkerTool,
    // because the extension brings new time with it.
    robot->object().SetActive(true);
    robot->ApplyToolFromNetwork(static_cast<ToolType>(tool));
    robot->ExtendWorkNetwork(now, extraSeconds);
}

// Null if the obstacle, the slot or its robot does not exist, or if the number names no tool, so
// callers may cast `tool` once they hold a robot.
WorkerBot* RemoveObsticlesAR::RobotForTool(int obstacle, int slot, int tool) const {
    const ARObsticles* site = ObstacleAt(obstacle);
    return site && IsNamed(static_cast<ToolType>(tool)) ? ComponentAt<WorkerBot>(site->WorkerBots, slot) : nullptr;
}

void RemoveObsticlesAR::ShowReached(int index, int racer) {
    SceneObject* copy = EntryAt(ObsticlesAR, index);
    if (!copy) return;
    if (const auto cleared = clearedAt.find(index); cleared != clearedAt.end()) {
        const auto started = raceStartedAt.find(racer);
        // For a clearing stamped 7, a racer whose start is stamped 5 still reports from the old
        // track and is ignored, while a start stamped 9 brings the obstacle back. A racer without
        // a stamp is ignored too.
        if (started == raceStartedAt.end() || started->second < cleared->second) return;
        clearedAt.erase(cleared);
        if (ARObsticles* obstacle = ObstacleAt(index)) {
            obstacle->currentFill = 0;
            // Done before the copy is shown, because ARObsticles::OnEnable then recounts the
            // robots and sets the rocks from the fill.
            SetAllActive(obstacle->WorkerBots, false);
        }
    }
    obsIndex = index;
    copy->SetActive(true);
}

void RemoveObsticlesAR::HideCleared(int index) {
    SceneObject* copy = EntryAt(ObsticlesAR, index);
    if (!copy) return;
    // Read before hiding, so that a second report of the same clearing renews the stamp but does
    // not fire onCleared again.
    const bool wasShown = copy->IsActive();
    copy->SetActive(false);
    clearedAt[index] = ++heard;
    if (wasShown) onCleared.Fire(index);
}

}  // namespace tk::spectator
