/*
 * Turns the players' ready flags into one start moment that all devices share. Presses, arrivals,
 * departures and changes of master or properties lead to Check, which counts the flags; when all
 * are set, the master alone writes the moment to the room. Each device that sees it waits in
 * StartAt until the room clock gets there and then calls GameManager::SyncStart.
 */
#include "race/flow/GameplayReadyButtonSync.h"

#include "race/flow/GameManager.h"
#include "race/protocol/RaceProperties.h"

namespace tk::race {
namespace {

// Empty as long as no start has been fixed.
std::optional<double> StartMoment() { return Room().RoomProperty(PROP_ROOM_START_TIME).As<double>(); }

}  // namespace

void GameplayReadyButtonSync::Start() {
    if (!Room().InRoom()) return LogWarning("[GameplayReadyButtonSync] Not in room; doing nothing.");
    // A flag left from an earlier race in this room would count as ready at once.
    SetLocalReady(false);
    Check();
}

void GameplayReadyButtonSync::OnReadyButtonPressed() {
    if (!Room().InRoom()) return;
    SetLocalReady(true);
    Check();
}

void GameplayReadyButtonSync::OnUnreadyButtonPressed() {
    if (!Room().InRoom() || StartMoment()) return;
    SetLocalReady(false);
    Check();
}

void GameplayReadyButtonSync::OnMasterChanged(const RoomPlayer&) {
    Log("[GameplayReadyButtonSync] Master switched. Re-checking readiness...");
    // The old master may have gone before it wrote the start moment, so the new one must get the
    // chance.
    Check();
}

void GameplayReadyButtonSync::OnPlayerPropertiesChanged(const RoomPlayer&, const Properties& changes) {
    // The type matters too, because Counts may leave spectators out.
    if (changes.contains(PROP_PLAYER_READY) || changes.contains(PROP_PLAYER_TYPE)) Check();
}

void GameplayReadyButtonSync::OnRoomPropertiesChanged(const Properties& changes) {
    if (changes.contains(PROP_ROOM_START_TIME)) TryStartFromRoomProperty();
}

void GameplayReadyButtonSync::SetLocalReady(bool ready) {
    Room().SetLocalProperties({{PROP_PLAYER_READY, ready}});
    Log("[GameplayReadyButtonSync] Local set {} = {}", PROP_PLAYER_READY, BoolText(ready));
}

bool GameplayReadyButtonSync::Counts(const RoomPlayer& player) const {
    return includeSpectatorsInReadyCheck || WholeNumber(JoinedType(player)) != static_cast<int>(PlayerType::Spectator);
}

void GameplayReadyButtonSync::Check() {
    if (!Room().InRoom()) return;
    // A fixed moment beats any new count: a latecomer joins the wait, and the master does not set
    // a second moment.
    if (StartMoment()) return TryStartFromRoomProperty();

    totalConsideredPlayers = readyPlayers = 0;
    for (const RoomPlayer& player : Room().Players()) {
        if (!Counts(player)) continue;
        ++totalConsideredPlayers;
        if (HasFlag(player, PROP_PLAYER_READY)) ++readyPlayers;
    }
    // With nobody to count, 0 of 0 must not pass for ready.
    allReady = totalConsideredPlayers > 0 && readyPlayers >= totalConsideredPlayers;
    Log("[GameplayReadyButtonSync] Ready {}/{} allReady={} master={}", readyPlayers, totalConsideredPlayers,
        BoolText(allReady), BoolText(Room().IsMaster()));
    if (!allReady || !Room().IsMaster()) return;

    // At room time 100 with a delay of 1 s the start is 101, which leaves the others time to
    // receive it.
    const double start = Room().Time() + startDelaySeconds;
    Room().SetRoomProperties({{PROP_ROOM_START_TIME, start}});
    Log("[GameplayReadyButtonSync] ALL READY -> Setting room {}={}", PROP_ROOM_START_TIME, start);
    HideReadyPanel();
}

void GameplayReadyButtonSync::TryStartFromRoomProperty() {
    // started is set only when the wait is over, so several waits can run side by side until then.
    if (started || !StartMoment()) return;
    startTimeNetwork = *StartMoment();
    HideReadyPanel();
    StartRoutine(StartAt(startTimeNetwork));
}

Routine GameplayReadyButtonSync::StartAt(double roomTime) {
    while (Room().Time() < roomTime) co_await NextFrame();
    // The first wait to finish starts the race and the others end here. A moment that has already
    // passed starts it without waiting.
    if (std::exchange(started, true)) co_return;
    HideReadyPanel();
    Log("[GameplayReadyButtonSync] START GAMEPLAY NOW (synced).");
    if (GameManager::instance) GameManager::instance->SyncStart();
}

void GameplayReadyButtonSync::HideReadyPanel() {
    if (!ReadyPanel || !ReadyPanel->IsActiveSelf()) return;
    ReadyPanel->SetActive(false);
    Log("[GameplayReadyButtonSync] ReadyPanel active = {}", BoolText(false));
}

}  // namespace tk::race
