/*
 * Helps a driver who is stuck or facing the wrong way. Start gathers the kart, its body and the
 * checkpoints, and CanHelp guards the work that needs them. Collisions begin timed routines that
 * the end of the contact can cancel, while the repairs themselves run as separate routines so that
 * they finish once begun. Both aids take the right heading from the checkpoint passed last.
 */
#include "race/track/DriverAids.h"

#include "platform/physics/Collider.h"
#include "race/track/Moving.h"

namespace tk::race {
namespace {

bool IsBarrier(const Collider& collider) { return collider.HasTag("leftCollider") || collider.HasTag("rightCollider"); }

}  // namespace

void DriverAid::Start() {
    if (const SceneObject* tagged = scene().FindByTag("kart")) kart = tagged->Get<KartController>();
    if (!kart) Log("kart null");
    body = object().Get<RigidBody>();
    trackCheckpoints = FindTrackCheckpoints(*this);
}

const Checkpoint& DriverAid::FindLastCheckpoint() {
    // Call this only after CanHelp: the reference is used unchecked, and FindTrackCheckpoints
    // gives one only for a track that has checkpoints, so there is a result to dereference.
    lastCheckpoint = trackCheckpoints->getLastCheckpoint();
    return *lastCheckpoint->Get<Checkpoint>();
}

void ChildMode::OnCollisionEnter(const Collision& collision) {
    if (!collision.other.HasTag("wall")) return;
    isColliding = true;
    Log("collision detect");
    // Stopping the earlier timer makes the 2.5 seconds count from the newest wall contact.
    longContact.Stop();
    longContact = StartRoutine(CheckLongContact());
}

void ChildMode::OnCollisionExit(const Collision& collision) {
    if (!collision.other.HasTag("wall")) return;
    Log("collision stop");
    isColliding = false;
    longContact.Stop();
}

Routine ChildMode::CheckLongContact() {
    co_await Seconds(2.5f);
    // A routine of its own: lifting the kart ends the contact, which must not leave it hanging in the air.
    if (isColliding && CanHelp()) StartRoutine(Respawn());
}

Routine ChildMode::Respawn() {
    Log("collision for more than 2s");
    const Checkpoint& checkpoint = FindLastCheckpoint();
    // A kinematic body is not moved by forces, so the kart hangs above the checkpoint for 1.5
    // seconds before it drops.
    body->isKinematic = true;
    transform().SetPosition(checkpoint.transform().Position() + kUp * offset);
    kart->transform().SetLocalEuler(checkpoint.getSpawnRotation());
    if (auto* moving = object().Get<Moving>()) {
        moving->respawnOutQuestionZone(checkpoint.inQuestionZone);
        StartRoutine(moving->kartHurtAnimation());
    }
    // The stronger pull lasts 3.5 seconds in all, the last two of them after the body has been
    // released.
    kart->gravity = 200;
    kart->canMove = true;
    co_await Seconds(1.5f);
    body->isKinematic = false;
    co_await Seconds(2);
    kart->gravity = 25;
}

void DrivingAssist::FixedUpdate() {
    if (!CanHelp()) return;
    refAngle = FindLastCheckpoint().getSpawnRotation().y;
    // The difference is taken the short way round: a track heading of 350 and a kart at 20 are 30
    // degrees apart, so nothing is turned.
    if (std::abs(DeltaAngle(refAngle, kart->transform().LocalEuler().y)) <= 90) return;
    kart->canMove = false;
    StartRoutine(TurnBack(refAngle));
}

Routine DrivingAssist::TurnBack(float rotY) {
    constexpr float kSeconds = 1;
    const float from = kart->transform().LocalEuler().y;
    for (float elapsed = 0; elapsed < kSeconds;) {
        elapsed += FrameTime();
        kart->transform().SetLocalEuler({0, LerpAngle(from, rotY, elapsed / kSeconds), 0});
        co_await NextFrame();
    }
    // Ends on the exact heading, however the frame times added up.
    kart->transform().SetLocalEuler({0, rotY, 0});
    kart->canMove = true;
}

void DrivingAssist::OnCollisionEnter(const Collision& collision) {
    if (!IsBarrier(collision.other)) return;
    isColliding = true;
    bounce = StartRoutine(BounceOff(collision.other.HasTag("leftCollider")));
}

void DrivingAssist::OnCollisionExit(const Collision& collision) {
    if (!IsBarrier(collision.other)) return;
    isColliding = false;
    // A touch shorter than the quarter second in BounceOff therefore gives no push.
    bounce.Stop();
}

Routine DrivingAssist::BounceOff(bool leftBarrier) {
    co_await Seconds(0.25f);
    if (!isColliding || !CanHelp()) co_return;
    const Vec3 rightOfTravel = Cross(kUp, Normalized(body->velocity));
    // The push leads away from the barrier: with a force of 10, the left one gives +10 along the
    // right of travel and the right one gives -10.
    body->AddForce(rightOfTravel * (leftBarrier ? bounceForce : -bounceForce), ForceMode::Impulse);
    WriteLog(LogLevel::Info, leftBarrier ? "left collision" : "right collision");
    StartRoutine(TurnBack(FindLastCheckpoint().getSpawnRotation().y));
}

}  // namespace tk::race
