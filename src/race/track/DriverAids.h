#pragma once

#include "race/kart/KartController.h"
#include "race/track/Checkpoints.h"

namespace tk::race {

/// What both aids stand on. They sit on the kart's sphere, and find the object tagged "kart" when they start.
class DriverAid : public Component {
protected:
    void Start() override;
    /// False while the scene lacks the kart, its body or the checkpoints.
    bool CanHelp() const { return kart && body && trackCheckpoints; }
    /// Looks up the checkpoint that the kart passed last.
    const Checkpoint& FindLastCheckpoint();

    Ref<KartController> kart;
    Ref<RigidBody> body;
    Ref<TrackCheckpoints> trackCheckpoints;
    Ref<SceneObject> lastCheckpoint;
    bool isColliding = false;
};

/// Puts a kart that has been stuck at a wall for 2.5 seconds back on its last checkpoint.
class ChildMode : public DriverAid {
public:
    float offset = 1;  ///< height above the checkpoint

private:
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    Routine CheckLongContact();
    Routine Respawn();

    RoutineHandle longContact;
};

/// Turns a kart that faces the wrong way back along the track, and pushes it off the side barriers.
class DrivingAssist : public DriverAid {
public:
    float bounceForce = 10;

private:
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    Routine TurnBack(float rotY);
    Routine BounceOff(bool leftBarrier);

    float refAngle = 0;
    RoutineHandle bounce;
};

}  // namespace tk::race
