#pragma once

#include "race/track/Moving.h"
#include "scenes/look/Mascot.h"

namespace tk::scenes {

/// The local racer's kart, as far as the rest of the scene wires into it.
struct RacerKart {
    /// Never turned, so that the kart's local yaw is its heading on the track.
    SceneObject& root;
    /// On the object tagged "kart", which follows the sphere and has a trigger of its own.
    race::KartController& controller;
    /// On the untagged sphere, which carries the physics.
    race::Moving& moving;
    /// What is seen of the kart hangs here: facing +z, with the road at y = 0.
    SceneObject& chassis;
    /// White until a colour gate paints it.
    MeshRenderer& shell;
    /// Rattles the chassis while its bool "isBroken" is set.
    Animator& rattle;
    ParticleSystem& brokenSmoke;
    /// `controller.Player` is his animator.
    Mascot driver;
    SceneObject& landing;
    FollowCamera& camera;
};

RacerKart AddRacerKart(SceneObject& parent);
/// Call once everything has been fitted: all of it blinks after a respawn.
void LetKartBlink(const RacerKart& kart);

/// A wheel that the controller can spin, on a mount of its own at `place` on the chassis.
SceneObject& AddKartWheel(SceneObject& chassis, Vec3 place, const Model& wheel);

}  // namespace tk::scenes
