/*
 * Lays out the practice course: an oval road with a meadow, a ring of fence, a ramp, bumps, cones
 * and trees. AlongLap turns a distance along the centre line into a position and a heading, and
 * the road and the obstacles on it are placed through it, so a change to the oval's measures moves
 * them along. The fence and the trees are placed from the oval's centre instead.
 */
#include "scenes/car/Course.h"

#include "platform/physics/Physics.h"
#include "scenes/look/Outdoors.h"
#include "scenes/look/Palette.h"

namespace tk::scenes {

using namespace palette;

namespace {

constexpr float kStraight = 70, kBendRadius = 24, kHalfWidth = 7;
constexpr float kLap = 2 * kStraight + 2 * kPi * kBendRadius;
constexpr Vec3 kInfield{kBendRadius, 0, kStraight / 2};
constexpr float kFenceRadius = 78;

/// On the centre line, facing the way round.
Pose AlongLap(float distance) {
    // Takes a distance from 0 up to, but not including, kLap. The second half of the lap is the
    // first turned by 180 degrees about the infield's centre, so one straight and one bend are
    // enough. At 0 the offset from that centre is (-24, 0, -35), which lands on the origin; at 70
    // the result is (0, 0, 70), where the bend begins.
    const float half = Repeat(distance, kLap / 2);
    const Quat bend = Quat::Euler(0, std::max(half - kStraight, 0.0f) / kBendRadius * kRadToDeg, 0);
    const Pose onFirstHalf{kForward * (std::min(half, kStraight) - kStraight / 2) + bend * -kRight * kBendRadius, bend};
    // The difference is 0 or half a lap, about 145, so comparing it with 1 leaves room for
    // rounding.
    return Pose{kInfield, Quat::Euler(0, distance - half > 1 ? 180 : 0, 0)} * onFirstHalf;
}

Model Road() {
    constexpr int kPieces = 96;
    Model road;
    for (int i = 0; i < kPieces; ++i) {
        // The remainder takes the end of the last piece back to distance 0, which closes the loop,
        // as AlongLap does not accept kLap itself.
        const Pose from = AlongLap(kLap * i / kPieces), to = AlongLap(kLap * ((i + 1) % kPieces) / kPieces);
        const auto strip = [&](float left, float right, Color color) {
            road.Quad(from * Vec3{left, 0, 0}, to * Vec3{left, 0, 0}, to * Vec3{right, 0, 0}, from * Vec3{right, 0, 0},
                      color);
        };
        const Color kerb = i % 2 ? kTomato : kSnow;
        strip(-kHalfWidth - 0.9f, -kHalfWidth, kerb);
        strip(-kHalfWidth, -0.15f, kSlate);
        strip(-0.15f, 0.15f, i % 2 ? kSnow : kSlate);
        strip(0.15f, kHalfWidth, kSlate);
        strip(kHalfWidth, kHalfWidth + 0.9f, kerb);
    }
    return road;
}

void AddGround(Scene& scene) {
    // A hand below the road, so that the two never flicker through each other in the distance.
    AddMeadow(scene, kFenceRadius + 1).transform.SetPosition(kInfield - kUp * 0.04f);
    auto& ground = AddModel(scene, "Road", Road()).Add<BoxCollider>();
    ground.size = {3 * kFenceRadius, 2, 3 * kFenceRadius};
    // The box is 2 thick and its centre is 1 down, so its top is at height 0, level with the road.
    ground.center = kInfield - kUp;
}

void AddFence(Scene& scene) {
    constexpr int kSections = 40;
    // Each section's share of the circle is about 12.25. The extra 0.3 makes neighbouring
    // colliders overlap, while the drawn blocks, 0.5 shorter, leave a narrow gap.
    constexpr float kLength = 2 * kPi * kFenceRadius / kSections + 0.3f;
    constexpr Color kColors[] = {kTomato, kSun, kTeal, kGrape};
    SceneObject& fence = scene.Create("Fence", kInfield);
    Model blocks;
    for (int i = 0; i < kSections; ++i) {
        const Vec3 turn{0, 360.0f * i / kSections, 0};
        const Vec3 place = Quat::Euler(turn) * kForward * kFenceRadius;
        blocks.Box({kLength - 0.5f, 1.5f, 1.2f}, kColors[i % 4], 0.35f).Turned(turn).At(place + kUp * 0.7f);
        // Taller than it looks, so that no jump clears it.
        fence.CreateChild("Section", place, turn).Add<BoxCollider>().size = {kLength, 40, 1.2f};
    }
    Show(fence, blocks);
}

void AddRamp(Scene& scene, const Pose& foot) {
    constexpr float kLength = 9, kHeight = 1.5f, kWidth = 6;
    Model wedge;
    wedge.Extrusion({{0, 0}, {kLength, kHeight}, {kLength, 0}}, kWidth, kOrange).Turned({0, -90, 0});
    SceneObject& ramp = AddModel(scene, "Ramp", wedge, foot.position, foot.rotation.ToEuler());
    ramp.Add<MeshCollider>().mesh = wedge.ToMesh();
    Model arrow;
    // The slope is about 9.5 degrees, so a turn of 80.5 instead of 90 lays the arrow along it.
    arrow.Extrusion(ArrowOutline(6, 3.6f), 0.06f, kSnow).Turned({90 - std::atan2(kHeight, kLength) * kRadToDeg, 0, 0});
    AddModel(ramp, "Arrow", arrow, {0, kHeight / 2, kLength / 2});
}

void AddBump(Scene& scene, const Pose& place) {
    constexpr float kRadius = 1.6f, kHeight = 0.16f;
    constexpr int kStripes = 8;
    Model stripes;
    for (int i = 0; i < kStripes; ++i) {
        constexpr float kWidth = 2 * kHalfWidth / kStripes;
        stripes.Cylinder(kRadius, kWidth, i % 2 ? kInk : kSun, 36).At({0, (i + 0.5f) * kWidth - kHalfWidth, 0});
    }
    // Most of the cylinder is buried: its axis is 1.44 below the road, which leaves a hump 0.16
    // high and about 1.4 long in the driving direction.
    SceneObject& bump = AddModel(scene, "Bump", stripes, place.position + kUp * (kHeight - kRadius),
                                 {0, place.rotation.ToEuler().y, 90});
    auto& collider = bump.Add<CapsuleCollider>();
    collider.radius = kRadius;
    collider.height = 2 * (kHalfWidth + kRadius) - 1;
}

void AddCone(Scene& scene, Vec3 position, const MeshPtr& mesh) {
    SceneObject& cone = scene.Create("Cone", position + kUp * 0.5f);
    cone.Add<MeshRenderer>().mesh = mesh;
    cone.Add<BoxCollider>().size = {0.6f, 1, 0.6f};
    auto& body = cone.Add<RigidBody>();
    body.mass = 4;
    body.Sleep();
}

void AddCones(Scene& scene) {
    Model cone;
    cone.Box({0.72f, 0.1f, 0.72f}, kOrange, 0.03f).At({0, -0.45f, 0});
    cone.Cone(0.29f, 0.06f, 0.9f, kOrange).At({0, 0.05f, 0});
    cone.Cone(0.215f, 0.155f, 0.22f, kSnow).At({0, 0.05f, 0});
    const MeshPtr mesh = cone.ToMesh();
    for (int i = 0; i < 5; ++i) {
        // The pairs form gates 7.2 wide at 14, 20, 26, 32 and 38, the last of them just before the
        // ramp at 42.
        AddCone(scene, AlongLap(14 + 6.0f * i) * Vec3{-3.6f, 0, 0}, mesh);
        AddCone(scene, AlongLap(14 + 6.0f * i) * Vec3{3.6f, 0, 0}, mesh);
        // These stand on the centre line of the last bend, which begins about 75 before the end of
        // the lap.
        AddCone(scene, AlongLap(kLap - 62 + 11.0f * i).position, mesh);
    }
}

void AddInfieldTrees(Scene& scene) {
    for (const float z : {-30.0f, -12.0f, 12.0f, 30.0f}) {
        SceneObject& tree =
            AddModel(scene, "Tree", RoundTree(std::abs(z) < 20 ? kPink : kLeaf), kInfield + kForward * z);
        tree.transform.SetLocalScale(kOne * 2);
        auto& trunk = tree.Add<CapsuleCollider>();
        trunk.radius = 0.3f;
        trunk.height = 6;
    }
}

}  // namespace

void AddCarCourse(Scene& scene) {
    AddGround(scene);
    AddFence(scene);
    AddRamp(scene, AlongLap(42));
    for (const float distance : {22.0f, 32.0f, 42.0f}) AddBump(scene, AlongLap(kLap / 2 + distance));
    AddCones(scene);
    AddInfieldTrees(scene);
}

}  // namespace tk::scenes
