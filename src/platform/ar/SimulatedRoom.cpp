/*
 * Plays the part of AR tracking with a phone steered by keys and mouse. Each Sense moves the phone
 * first, then judges from its new pose whether the picture is tracked and which surfaces come into
 * view. Surfaces are reported once and stay in the reading, while the picture's state can fall
 * back to Limited. The first surface serves as the table throughout, and changes how the phone
 * moves and where CarryToSee places it.
 */
#include "platform/ar/SimulatedRoom.h"

#include "platform/input/Input.h"

namespace tk {
namespace {

constexpr float kWalkingSpeed = 1.3f, kLeaningSpeed = 0.22f;  // metres a second
constexpr float kDegreesPerPixel = 0.14f;
constexpr float kClosestToTable = 0.06f;
constexpr float kSeatedPitch = 50;
constexpr float kFindingAngle = 14, kHoldingAngle = 65, kFindingDistance = 1.1f;

/// Whether the middle of the screen, or the area below it, shows the surface.
bool Faces(const Pose& phone, const Surface& surface) {
    const Vec3 normal = surface.pose.rotation * kUp;
    // Height over the plane divided by the approach along the ray gives the distance to the hit. A
    // level phone 0.45 m above a table misses with the middle ray, but the lower one meets it 1 m
    // ahead. Both must be positive, which rules out the back of a surface and rays that run
    // parallel or away.
    const float height = Dot(phone.position - surface.pose.position, normal);
    for (const float down : {0.0f, 0.45f}) {
        const Vec3 direction = phone.rotation * Vec3{0, -down, 1};
        const float approach = -Dot(direction, normal);
        if (height > 0 && approach > 0 && surface.Covers(phone.position + direction * (height / approach))) return true;
    }
    return false;
}

}  // namespace

void SimulatedRoom::Sense(ArReading& reading) {
    Walk();
    reading.phone = Phone();
    reading.picture = picture;

    const float angle = Angle(reading.phone.rotation * kForward, picture.position - position);
    // A found picture is held over a wider angle than it takes to find it, so the state does not
    // flicker at the edge. At 30 degrees off, a tracked picture stays tracked, but a Limited one
    // is not found again.
    const float widest = reading.pictureState == TrackingState::Tracking ? kHoldingAngle : kFindingAngle;
    if (angle < widest && Distance(position, picture.position) < kFindingDistance) {
        reading.pictureState = TrackingState::Tracking;
    } else if (reading.pictureState != TrackingState::None) {
        reading.pictureState = TrackingState::Limited;
    }

    // Growing the list keeps the marks already set, and surfaces added later start unseen.
    seen.resize(surfaces.size());
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        if (seen[i] || !Faces(reading.phone, surfaces[i])) continue;
        seen[i] = true;
        reading.surfaces.push_back(surfaces[i]);
    }
}

void SimulatedRoom::CarryToSee(Vec3 point, float tableDistance) {
    // At a distance of 0.5 m the phone ends up about 0.38 m above the point and 0.32 m towards -z.
    // Any other point only turns the phone.
    if (IsJustAboveTable(point, 0.15f)) position = point - Quat::Euler(kSeatedPitch, 0, 0) * kForward * tableDistance;
    const Vec3 heading = Quat::LookRotation(point - position).ToEuler();
    // Brings the angle into a signed range, so looking up by 10 degrees is -10 rather than 350 and
    // suits the clamp in Walk.
    pitch = DeltaAngle(0, heading.x);
    yaw = heading.y;
}

bool SimulatedRoom::IsJustAboveTable(Vec3 point, float height) const {
    if (surfaces.empty()) return false;
    // Up to 2 cm below the top still counts as on the table.
    const float above = point.y - surfaces[0].pose.position.y;
    return surfaces[0].Covers(point) && above > -0.02f && above < height;
}

void SimulatedRoom::Walk() {
    const Input& input = Input::Current();
    if (input.KeyHeld("Mouse Right")) {
        // Scaled by the lens: 100 pixels turn 14 degrees at a field of view of 60, and 7 at 30.
        const Vec2 turn = input.MouseDelta() * (kDegreesPerPixel * fieldOfView / 60);
        yaw += turn.x;
        pitch = Clamp(pitch - turn.y, -80, 88);
    }
    const Vec3 wish{input.Axis("Horizontal"), 0, input.Axis("Vertical")};
    if (wish == Vec3{}) return;
    // Over the table, forward leans in along the line of sight; elsewhere it walks.
    const bool leaning = IsJustAboveTable(position, 0.5f);
    const Quat facing = Quat::Euler(leaning ? pitch : 0, yaw, 0);
    const Vec3 next = position + facing * Normalized(wish) * (leaning ? kLeaningSpeed : kWalkingSpeed) * FrameTime();
    // A step that would end too close to the table is dropped whole, leaving the phone where it
    // was.
    if (!IsJustAboveTable(next, kClosestToTable)) position = Min(Max(next, walkable.min), walkable.max);
}

}  // namespace tk
