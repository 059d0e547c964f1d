#pragma once

#include "platform/room/RoomListener.h"

namespace tk::race {

/// Starts the race flow on every device at one moment of the room clock, once everybody has pressed ready.
class GameplayReadyButtonSync : public RoomListener {
public:
    bool includeSpectatorsInReadyCheck = true;
    float startDelaySeconds = 1;
    Ref<SceneObject> ReadyPanel;  ///< the scene shows it; this only hides it

    /// As of the last check.
    int totalConsideredPlayers = 0, readyPlayers = 0;
    bool allReady = false;

    void OnReadyButtonPressed();
    /// Too late once the start moment is fixed.
    void OnUnreadyButtonPressed();

private:
    void Start() override;
    void OnPlayerEntered(const RoomPlayer&) override { Check(); }
    void OnPlayerLeft(const RoomPlayer&) override { Check(); }
    void OnMasterChanged(const RoomPlayer&) override;
    void OnPlayerPropertiesChanged(const RoomPlayer&, const Properties& changes) override;
    void OnRoomPropertiesChanged(const Properties& changes) override;

    void SetLocalReady(bool ready);
    void Check();
    bool Counts(const RoomPlayer& player) const;
    void TryStartFromRoomProperty();
    Routine StartAt(double roomTime);
    void HideReadyPanel();

    double startTimeNetwork = 0;
    bool started = false;
};

}  // namespace tk::race
