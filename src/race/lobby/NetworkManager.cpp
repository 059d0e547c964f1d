/*
 * Takes the device from a pressed Done button into a room and on to the release of the race. Enter
 * stores the role, room and name and connects; OnConnected creates or joins the room, and
 * OnJoinedRoom publishes the player's properties. The stage field guards this path, so callbacks
 * that arrive after Leave are ignored. Once in the room, changes to players lead to a recount of
 * spectators, and when all of them are ready the master client waits and raises the event that
 * releases the race.
 */
#include "race/lobby/NetworkManager.h"

#include "platform/device/Parse.h"

namespace tk::race {
namespace {

// Applies to errors shown in the race scene; elsewhere a message stays until the next ShowStatus.
constexpr float kRaceStatusSeconds = 8;

// Trimming makes a name of blanks count as empty, which OnConnected and OnSpectatorDonePressed
// test for. A missing field also gives an empty text.
std::string Typed(const Ref<TextField>& field) { return field ? std::string(Trimmed(field->Text())) : ""; }

const char* Explain(RoomError error) {
    switch (error) {
        case RoomError::NoServer: return "There is no server at that address. Check the network and press Done again.";
        case RoomError::NameTaken: return "That room name is taken. Choose another one and press Done again.";
        case RoomError::NoSuchRoom: return "There is no such room. Ask the host for its name and press Done again.";
        case RoomError::RoomFull: return "The room is full. Wait until somebody leaves and press Done again.";
        case RoomError::ConnectionLost: return "The connection was lost. Join the room again to play together.";
        case RoomError::BadRequest: break;
    }
    return "That name cannot be used. Choose another one and press Done again.";
}

}  // namespace

void NetworkManager::Awake() {
    // An instance that fails the claim must stop here, before it wipes the preferences or
    // subscribes to scene loads.
    if (!Instance.Claim(*this)) return SetEnabled(false);
    object().KeepAcrossLoads();
    Room().followsRoomScene = true;
    // Names and level therefore last for one run of the program only; RecallSpectatorName finds
    // what was typed since this point.
    Prefs().DeleteAll();
    Device::Current().screen.sleepTimeout = Screen::kNeverSleep;
    Device::Current().onSceneLoaded.Add(*this, &NetworkManager::OnSceneLoaded);
}

void NetworkManager::Start() { RecallSpectatorName(); }

void NetworkManager::OnSceneLoaded() {
    scene().Name() == SceneToLoad ? ShowStatus("") : Leave();
    RecallSpectatorName();
}

void NetworkManager::RecallSpectatorName() {
    // Fills an empty field only, so that text already typed is not overwritten.
    if (spectatorNameInputField && spectatorNameInputField->Text().empty()) {
        spectatorNameInputField->SetText(Prefs().GetString(PREF_SPECTATOR_NAME_LOCAL));
    }
}

void NetworkManager::OnHostDonePressed() {
    // While a connection is being made or a room is open, another press does nothing.
    if (stage != Stage::Outside) return;
    Enter(PlayerType::Host, Typed(hostRoomNameInputField), Typed(hostPlayerNameInputField));
    // The level has to be stored after Enter, which resets an existing one to 0; the other way
    // round, "Medium" would be lost.
    const std::string level = levelDropdown ? levelDropdown->ChosenText() : "";
    if (level == "Easy") Prefs().SetInt("level", 0);
    if (level == "Medium") Prefs().SetInt("level", 1);
}

void NetworkManager::OnPlayerDonePressed() {
    if (stage != Stage::Outside) return;
    Enter(PlayerType::Player, Typed(playerJoinRoomInputField), Typed(playerNameInputField));
}

void NetworkManager::OnSpectatorDonePressed() {
    if (stage != Stage::Outside) return;
    *PendingTargetPlayerName = targetPlayerName = Typed(spectatorTargetPlayerInputField);
    std::string name = Typed(spectatorNameInputField);
    // The fallback is chosen before the name is saved, so "Spectator" is also what the field
    // recalls later.
    if (name.empty()) name = "Spectator";
    Prefs().SetString(PREF_SPECTATOR_NAME_LOCAL, name);
    Enter(PlayerType::Spectator, Typed(spectatorJoinRoomInputField), name);
}

void NetworkManager::Enter(PlayerType role, const std::string& room, const std::string& name) {
    playerType = role;
    roomToJoinOrCreate = room;
    // Set before Connect, because OnConnected gives up in any other stage.
    stage = Stage::Entering;
    Prefs().SetString(PREF_PLAYER_NAME_LOCAL, name);
    if (Prefs().HasKey("level")) Prefs().SetInt("level", 0);  // from a room that this device hosted earlier
    ShowStatus("Looking for the server...");
    // The role is set before connecting so that it is there on arrival: PlayerManager names only
    // newcomers whose joined properties contain it.
    Room().SetLocalProperties({{PROP_PLAYER_TYPE, role}});
    Room().Connect();
}

void NetworkManager::Leave() {
    ShowStatus("");
    // The status is cleared in any case, but the rest runs only when there is something to leave.
    // The stage is already Outside when Disconnect is called, so an error reported from then on is
    // dropped by OnRoomError.
    if (std::exchange(stage, Stage::Outside) == Stage::Outside) return;
    Room().Disconnect();
    // Ends waits still running for this room; otherwise they could raise the release in the next
    // one.
    StopAllRoutines();
    SetActive(lobbyPanel, false);
    SpectatorCount = ReadySpectatorCount = 0;
    AllSpecReady = raceReleased = false;
    latecomers.clear();
}

void NetworkManager::OnConnected() {
    if (stage != Stage::Entering) return;
    if (roomToJoinOrCreate.empty()) {
        LogError("Room name is empty. Cannot proceed.");
        // Leave clears the status, so the message has to come after it. OnRoomError keeps the same
        // order.
        Leave();
        ShowStatus("The room name is empty. Type one and press Done again.");
    } else if (playerType == PlayerType::Host) {
        Room().CreateRoom(roomToJoinOrCreate, kMaxPlayers);
    } else {
        Room().JoinRoom(roomToJoinOrCreate);
    }
}

void NetworkManager::OnRoomError(RoomError error) {
    if (stage == Stage::Outside) return;
    LogWarning("[NetworkManager] {}", Explain(error));
    Leave();
    ShowStatus(Explain(error));
    // Scheduled after ShowStatus, which would cancel the call again.
    if (scene().Name() == SceneToLoad) CallAfter("HideStatus", kRaceStatusSeconds, [this] { ShowStatus(""); });
}

void NetworkManager::ShowStatus(const std::string& text) {
    // Without this, the timer of an earlier error could blank a newer message.
    CancelCall("HideStatus");
    SetText(statusText, text);
    if (statusText) SetActive(statusText->object().Parent(), !text.empty());
}

void NetworkManager::OnJoinedRoom() {
    // Past the Entering stage there is nothing left to set up, so only the counts are refreshed.
    if (stage != Stage::Entering) return Recount();
    stage = Stage::Inside;
    Log("Joined Room as {}", NameOf(playerType));
    ShowStatus("");
    SetActive(lobbyPanel, true);
    SetText(roomNameText, "Room: " + Room().RoomName());

    const std::string name = Prefs().GetString(PREF_PLAYER_NAME_LOCAL);
    Room().SetNickname(name);
    if (playerType == PlayerType::Spectator)
        Room().SetLocalProperties({{PROP_TARGET_PLAYER, *PendingTargetPlayerName}});
    Room().SetLocalProperties({{PROP_PLAYER_NAME, name}});
    SetText(playerNameText, "joined as: " + name);
    Log("[NetworkManager] Set PlayerName to: {} - {}", name, Prefs().GetInt("level"));

    // Cleared before Recount, which may find all spectators ready and start the wait at once; a
    // flag left over from an earlier room would block it.
    startAfterDelayTriggered = false;
    Recount();
}

void NetworkManager::OnStartGamePressed() {
    if (Room().IsMaster()) return Room().LoadSceneForAll(SceneToLoad);
    LogWarning("Only the Host can start the game.");
    ShowStatus("Only the Host can start the game.");
}

void NetworkManager::InitGuideReady() { Room().Raise(GuideReady{}); }

void NetworkManager::OnPlayerEntered(const RoomPlayer&) { Recount(); }

void NetworkManager::OnPlayerLeft(const RoomPlayer& player) {
    Recount();
    startAfterDelayTriggered = false;
    if (auto late = latecomers.extract(player.actor)) late.mapped().Stop();
}

void NetworkManager::OnPlayerPropertiesChanged(const RoomPlayer& player, const Properties& changes) {
    if (changes.contains(PROP_PLAYER_NAME)) {
        const std::string name = Lookup(changes, PROP_PLAYER_NAME).ToText();
        if (player.actor == Room().LocalActor()) SetText(playerNameText, "joined as: " + name);
        Log("Player {} now named: {}", player.actor, name);
    }
    if (changes.contains(PROP_PLAYER_TYPE)) {
        // A change of role alters both numbers, since a ready flag counts only for a spectator.
        // The count goes first because the second call compares against it.
        RecalculateSpectatorCount();
        RecalculateSpectatorReady();
    }
    if (changes.contains(PROP_SPEC_READY)) RecalculateSpectatorReady();
    if (raceReleased) WatchForLatecomer(player, changes);
}

void NetworkManager::OnEvent(const RoomEvent& event) {
    if (!event.As<ThirtySecondsPassed>()) return;
    Log("[NetworkManager] EVENT_30SEC_PASSED received (forward handled in other scripts).");
    // Noted on each device that receives the event, not just the master, so that all of them can
    // follow latecomers.
    raceReleased = true;
}

void NetworkManager::Recount() {
    SetText(playerCountText, fmt::format("Players: {}", Room().Players().size()));
    RecalculateSpectatorCount();
    RecalculateSpectatorReady();
}

bool NetworkManager::IsSpectator(const RoomPlayer& player) {
    // The role may also have been sent as text holding its number. Text that is no number parses
    // to nothing and matches no role. The race:: prefix is needed below: without it this method
    // would call itself.
    const auto text = JoinedType(player).As<std::string>();
    return race::IsSpectator(player) || (text && ParseNumber<int>(*text) == static_cast<int>(PlayerType::Spectator));
}

void NetworkManager::RecalculateSpectatorCount() {
    SpectatorCount = static_cast<int>(std::ranges::count_if(Room().Players(), IsSpectator));
    SetText(spectatorCountText, fmt::format("Spectators: {}", SpectatorCount));
    Log("[NetworkManager] SpectatorCount updated: {}", SpectatorCount);
}

void NetworkManager::RecalculateSpectatorReady() {
    // A racer has no map to place and no guide to finish: its word would start the wait with a spectator still busy.
    const auto isReady = [](const RoomPlayer& player) {
        return IsSpectator(player) && HasFlag(player, PROP_SPEC_READY);
    };
    ReadySpectatorCount = static_cast<int>(std::ranges::count_if(Room().Players(), isReady));
    // With 2 spectators and 1 ready this is false. It is also false with no spectators, so an
    // empty stand never starts the wait.
    AllSpecReady = SpectatorCount > 0 && ReadySpectatorCount >= SpectatorCount;
    // This can run many times while all are ready; StartAfterDelay itself drops the repeats and
    // the calls on devices that are not the master.
    if (AllSpecReady) StartRoutine(StartAfterDelay());
    Log("[NetworkManager] ReadySpectatorCount: {}/{}, AllSpecReady={}", ReadySpectatorCount, SpectatorCount,
        BoolText(AllSpecReady));
}

Routine NetworkManager::StartAfterDelay() {
    if (!Room().IsMaster() || startAfterDelayTriggered) co_return;
    // Set before the wait, so that further calls during it return at once.
    startAfterDelayTriggered = true;
    co_await Seconds(SpectatorWaitDuration);
    Log(" 30 seconds passed  sending EVENT_30SEC_PASSED to all clients...");
    Room().Raise(ThirtySecondsPassed{});
}

// A device that restarts or joins after event 100 would wait for it for ever, so it gets the same wait and an event
// of its own. Opening the race scene shows as "GameplayReady" going false.
void NetworkManager::WatchForLatecomer(const RoomPlayer& player, const Properties& changes) {
    const bool opensRace = Lookup(changes, PROP_PLAYER_READY) == Value(false);
    // Makes an entry for a device that has none, and stops the old wait of one that opens the race
    // again, so its time starts afresh.
    if (opensRace) latecomers[player.actor].Stop();

    const auto late = latecomers.find(player.actor);
    // Opening the race is enough for a racer. A spectator is only entered in the map by that, and
    // its wait starts when its ready property changes. A wait that is already running is not
    // doubled.
    const bool isReady = IsSpectator(player) ? changes.contains(PROP_SPEC_READY) : opensRace;
    if (late != latecomers.end() && isReady && !late->second) late->second = StartRoutine(StartLatecomer(player.actor));
}

// Every device waits along, so that it does not matter who is the master client by the end.
Routine NetworkManager::StartLatecomer(int actor) {
    co_await Seconds(SpectatorWaitDuration);
    latecomers.erase(actor);
    if (Room().IsMaster() && SpectatorCount > 0) {
        // Addressed to the one actor, so the others do not get the release a second time.
        Room().Raise(ThirtySecondsPassed{}, {.receivers = Receivers::Actors, .actors = {actor}});
    }
}

}  // namespace tk::race
