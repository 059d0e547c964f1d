/*
 * Steers the local kart by reporting a phone roll to the device's input once a frame. `Run` asks
 * `Steering` for a value, which aims at a point ahead on the track whose lateral offset comes from
 * `LaneAt`. The heading and turn rate are kept from call to call, so the result depends on
 * `Steering` being called at a steady one call a frame.
 */
#include "playtest/Driver.h"

#include "platform/input/Input.h"
#include "race/flow/GameManager.h"
#include "scenes/race/Circuit.h"

namespace tk::playtest {
namespace {

namespace circuit = scenes::circuit;

constexpr float kFullLockRoll = 20;
constexpr float kLookAhead = 18;

}  // namespace

void Driver::SetDriving(bool on) {
    driving = on;
    // Levels the phone, as otherwise the last reported roll would be left standing.
    if (!on) Input::Current().ReportRoll(0);
}

void Driver::Run(Phase phase) {
    if (driving && phase == Phase::Receive) Input::Current().ReportRoll(Steering() * kFullLockRoll);
}

float Driver::LaneAt(float distance) {
    // A lane chosen from outside goes before the obstacles and the pupil's goal.
    if (const auto lane = chooseLane ? chooseLane(distance) : std::nullopt) return *lane;
    const auto goal = pupil.NextGoal(kart->sphere->object(), distance);
    for (const circuit::Blockage& obstacle : circuit::kObstacles) {
        // A goal that comes before the obstacle is steered for first. With an obstacle at 200, its
        // free side is taken between 150 and 200, but a goal at 180 wins. Stopping here relies on
        // the obstacles being listed by rising distance.
        if (goal && goal->distance < obstacle.distance) break;
        if (distance > obstacle.distance - 50 && distance < obstacle.distance)
            return obstacle.freeSide * circuit::kLaneWidth;
    }
    return goal ? goal->lateral : 0;
}

float Driver::Steering() {
    if (!kart && race::GameManager::instance) kart = race::GameManager::instance->LocalKart;
    if (!kart || !kart->IsRunning() || !kart->canMove) return 0;
    const Vec3 position = kart->transform().Position();
    const float heading = kart->transform().Euler().y;
    // The clamp bounds the jump in heading that shows after a pause or a reset of the kart, and
    // the blend takes 30% of each new reading to calm the rate.
    turnRate =
        Lerp(turnRate, Clamp(DeltaAngle(std::exchange(lastHeading, heading), heading) / FrameTime(), -120, 120), 0.3f);

    // The kart slides, so it is the way it goes that has to point at the goal, not only its nose.
    const float distance = circuit::Locate(position).distance;
    const Vec3 toGoal = ProjectOnPlane(circuit::At(distance + kLookAhead, LaneAt(distance)).position - position, kUp);
    const float noseOff = SignedAngle(kart->transform().Forward(), toGoal, kUp);
    const float courseOff = SignedAngle(ProjectOnPlane(kart->sphere->velocity, kUp), toGoal, kUp);
    // The degrees a second that the bend itself asks for at this speed. Without taking it off, the
    // damping below would fight the turn needed to stay on the road.
    const float bendRate =
        DeltaAngle(circuit::Heading(distance), circuit::Heading(distance + 10)) / 10 * Length(kart->sphere->velocity);
    // With the nose and the course both 8 degrees off and the turn rate matching the bend, this
    // gives (8 + 4) / 16 = 0.75, a roll of 15 degrees.
    return Clamp((noseOff + 0.5f * Clamp(courseOff, -40, 40) - 0.22f * (turnRate - bendRate)) / 16, -1, 1);
}

}  // namespace tk::playtest
