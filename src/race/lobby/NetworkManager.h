#pragma once

#include <map>

#include "platform/room/RoomListener.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/TextField.h"
#include "race/protocol/RaceEvents.h"
#include "race/protocol/RaceProperties.h"

namespace tk::race {

/// Takes this device into a room in the chosen role, counts the spectators, and lets the race start once they are
/// ready. It outlives scenes, and leaves the room when any scene but the race opens.
class NetworkManager : public RoomListener {
public:
    using PlayerType = race::PlayerType;

    static constexpr char PREF_PLAYER_NAME_LOCAL[] = "PlayerNameLocal";
    static constexpr char PREF_SPECTATOR_NAME_LOCAL[] = "SpectatorNameLocal";
    static constexpr std::uint8_t kMaxPlayers = 20;

    static inline Singleton<NetworkManager> Instance;
    static inline DeviceLocal<std::string> PendingTargetPlayerName;

    std::string SceneToLoad = "GameNetwork";
    float SpectatorWaitDuration = 30;  ///< seconds

    Ref<TextField> hostRoomNameInputField, hostPlayerNameInputField;
    Ref<TextField> playerJoinRoomInputField, playerNameInputField;
    Ref<TextField> spectatorJoinRoomInputField, spectatorTargetPlayerInputField, spectatorNameInputField;
    Ref<Dropdown> levelDropdown;
    Ref<SceneObject> lobbyPanel;
    Ref<Label> playerNameText, playerCountText, roomNameText, spectatorCountText;
    /// Says what we wait for, or what went wrong. Its parent is shown while it does.
    Ref<Label> statusText;

    // For others to poll.
    int SpectatorCount = 0;
    int ReadySpectatorCount = 0;
    bool AllSpecReady = false;

    void OnHostDonePressed();
    void OnPlayerDonePressed();
    void OnSpectatorDonePressed();
    void OnStartGamePressed();
    void InitGuideReady();

    /// Leaves the room, or gives up getting into one.
    void Leave();
    /// An empty text takes the status away.
    void ShowStatus(const std::string& text);

private:
    void Awake() override;
    void Start() override;
    void OnConnected() override;
    void OnJoinedRoom() override;
    void OnRoomError(RoomError error) override;
    void OnPlayerEntered(const RoomPlayer&) override;
    void OnPlayerLeft(const RoomPlayer& player) override;
    void OnPlayerPropertiesChanged(const RoomPlayer& player, const Properties& changes) override;
    void OnEvent(const RoomEvent& event) override;

    void Enter(PlayerType role, const std::string& room, const std::string& name);
    void OnSceneLoaded();
    void RecallSpectatorName();
    void Recount();
    void RecalculateSpectatorCount();
    void RecalculateSpectatorReady();
    Routine StartAfterDelay();
    void WatchForLatecomer(const RoomPlayer& player, const Properties& changes);
    Routine StartLatecomer(int actor);

    static bool IsSpectator(const RoomPlayer& player);

    PlayerType playerType = PlayerType::Host;
    std::string roomToJoinOrCreate;
    std::string targetPlayerName;
    bool startAfterDelayTriggered = false;

    enum class Stage { Outside, Entering, Inside } stage = Stage::Outside;
    bool raceReleased = false;                ///< event 100 has come in this room
    std::map<int, RoutineHandle> latecomers;  ///< by actor: who opened the race scene after that, and their wait
};

}  // namespace tk::race
