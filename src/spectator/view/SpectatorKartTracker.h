#pragma once

#include <deque>
#include <map>

#include "platform/room/RoomListener.h"
#include "race/kart/KartPresence.h"
#include "race/protocol/RaceEvents.h"

namespace tk::spectator {

/// Makes one follower kart for each racer whose poses arrive, and works the spectator's view buttons.
class SpectatorKartTracker : public RoomListener {
public:
    static constexpr auto KartTransformEventCode = race::KartTransformEventCode;
    /// Karts of racers who have left stay where they stopped, the oldest going first beyond this many.
    static constexpr std::size_t kMaxKartsLeftBehind = 8;

    Template kartTemplate;  ///< carries an ARKartFollower
    /// By the actor number of the member that joined as a racer, and labelled with its name of the moment. A pose
    /// moves only its sender's own kart, whatever name it carries.
    std::map<int, Ref<race::ARKartFollower>> trackedKarts;

    bool AR = false;
    Ref<SceneObject> ARCameraObject, Env;
    Vec3 CameraDefaultPos;  ///< taken at the start when `AR` is set
    Vec3 EnvDefaultPos, EnvDefaultRot;

    void ZoomOutView(bool = true);
    void rotateLeft() { TurnEnv(20); }
    void rotateRight() { TurnEnv(-20); }
    /// Named for what the track seems to do: it rises as the camera sinks.
    void moveUp() { RaiseCamera(-20); }
    void moveDown() { RaiseCamera(20); }
    void resetObject();

private:
    void Start() override;
    void OnEvent(const RoomEvent& event) override;
    void OnPlayerLeft(const RoomPlayer& player) override;
    void TurnEnv(float degrees);
    void RaiseCamera(float distance);

    std::deque<int> leftBehind;  ///< racers gone, with a kart still standing, the first to leave first
};

}  // namespace tk::spectator
