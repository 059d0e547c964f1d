#pragma once

#include <map>

#include "platform/room/RoomListener.h"
#include "race/kart/KartPresence.h"
#include "race/protocol/RaceEvents.h"

namespace tk::spectator {

/// Makes one follower kart for each racer whose poses arrive, and works the spectator's view buttons.
class SpectatorKartTracker : public RoomListener {
public:
    static constexpr auto KartTransformEventCode = race::KartTransformEventCode;

    Template kartTemplate;  ///< carries an ARKartFollower
    /// By name. A racer who leaves keeps a kart, where it stopped. A device that sends under a new name takes its
    /// kart along, so that one sending a new name every frame costs one kart, not one a frame.
    std::map<std::string, Ref<race::ARKartFollower>> trackedKarts;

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
    Ref<race::ARKartFollower>& FollowerFor(const std::string& name, int sender);
    void TurnEnv(float degrees);
    void RaiseCamera(float distance);

    std::map<int, std::string> namesBySender;  ///< The newest name that each device has sent.
};

}  // namespace tk::spectator
