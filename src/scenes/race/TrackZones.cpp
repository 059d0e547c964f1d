/*
 * Builds what the karts touch: solid road, fences, walls and ramps, and trigger boxes whose tags
 * tell one kind of zone from another. AddTrackZones is the entry point; it gathers everything
 * under one object and hands back the checkpoints and the fences. Positions come from the same
 * circuit constants as the visible models, so moving something there moves both its look and its
 * effect. Solids carry no renderer, and only signs and colour gates add something to see.
 */
#include "scenes/race/TrackZones.h"

#include "platform/physics/Collider.h"
#include "platform/render/Font.h"
#include "scenes/look/Palette.h"
#include "scenes/race/TrackModels.h"

namespace tk::scenes {
namespace {

using namespace circuit;

// Height of the fences as well as of the trigger boxes.
constexpr float kCeiling = 24;
constexpr float kCheckpointSpacing = 16;
/// The assistant turns a kart to its checkpoint's heading, so that heading looks as far ahead as the kart will be.
constexpr float kCheckpointLookAhead = 36;

SceneObject& AddSolid(SceneObject& parent, std::string name, std::string tag, const Model& shape) {
    SceneObject& solid = parent.CreateChild(std::move(name));
    solid.tag = std::move(tag);
    solid.Add<MeshCollider>().mesh = shape.ToMesh();
    return solid;
}

/// One mesh for the whole lap, so that there is no joint to catch on.
Model AroundTheLap(const std::vector<Vec2>& section) {
    constexpr int kSlabs = 300;
    // The remainder makes the last slab end at 0, the very point where the first begins. Using
    // Length() there could differ by a rounding error and leave a crack.
    const auto start = [](int slab) { return Length() * static_cast<float>(slab % kSlabs) / kSlabs; };
    Model ring;
    for (int slab = 0; slab < kSlabs; ++slab) Sweep(ring, {start(slab), start(slab + 1)}, section, kWhite);
    return ring;
}

void AddWallsAndRamps(SceneObject& parent) {
    for (const Blockage& blockage : kWalls) {
        SceneObject& wall = parent.CreateChild("Wall");
        wall.tag = "wall";
        wall.SetLayer("wall");
        // The pose is the middle of the box, so a height of 2 stands the 4 high box on the road.
        wall.transform.SetPose(At(blockage.distance, -blockage.freeSide * kLaneWidth, 2));
        wall.Add<BoxCollider>().size = {kLaneWidth, 4, 2};
    }
    for (const Ramp& ramp : kRamps) {
        // The lip is sunk into the road, so that the kart meets a slope and not an edge.
        Model wedge;
        // The first point continues the slope backwards by a quarter, so the surface still passes
        // through the origin and matches RampModel. With a length of 8 and a height of 2, it
        // starts at (-2, -0.5) and keeps the rise of 1 in 4.
        wedge
            .Extrusion(
                {{-ramp.length / 4, -ramp.height / 4}, {ramp.length, ramp.height}, {ramp.length, -ramp.height / 4}},
                2 * kRampHalfWidth, kWhite)
            .Turned({0, -90, 0})
            .Placed(At(ramp.distance));
        AddSolid(parent, "Ramp", ramp.tag, wedge).SetLayer("ground");
    }
}

/// A kart that is put back needs free road under it and ahead of it.
bool IsFreeForRespawn(float distance) {
    const auto tooNear = [distance](const auto& thing) {
        // For a thing at 100, the distances 86 and 115 are free and everything between them is
        // not.
        return distance > thing.distance - 14 && distance < thing.distance + 15;
    };
    return std::ranges::none_of(kObstacles, tooNear) && std::ranges::none_of(kRamps, tooNear);
}

/// The heading for a kart that is helped here: through the gap when something is in the way, else along the road.
float WayOn(float distance) {
    for (const Blockage& obstacle : kObstacles) {
        // Looks 32 ahead, two checkpoints' spacing. The first match in the order of kObstacles
        // wins, not the nearest.
        if (obstacle.distance < distance || obstacle.distance > distance + 2 * kCheckpointSpacing) continue;
        const Vec3 toGap = At(obstacle.distance, obstacle.freeSide * kLaneWidth).position - At(distance).position;
        return Quat::LookRotation(toGap).ToEuler().y;
    }
    return Heading(distance + kCheckpointLookAhead);
}

race::TrackCheckpoints& AddCheckpoints(SceneObject& parent) {
    SceneObject& list = parent.CreateChild("Checkpoints");
    // None lies on the grid or the run-up, which a kart drives before its first lap as well.
    const float end = Length() + kRunUp.from - 36;
    // A shift to free road also moves the checkpoints after it: with an obstacle at 100, the one
    // due at 101 goes to 115 and the next follows at 131. The distances keep growing, so the
    // children are in lap order.
    for (float distance = 5; distance < end; distance += kCheckpointSpacing) {
        while (!IsFreeForRespawn(distance)) distance += 1;
        // The count is taken before the zone is created, so the names start at Checkpoint0.
        auto& checkpoint = AddZone(list, fmt::format("Checkpoint{}", list.Children().size()), "checkpoint", distance)
                               .Add<race::Checkpoint>();
        checkpoint.spawnRotY = WayOn(distance);
        checkpoint.spawnRotation = {0, checkpoint.spawnRotY, 0};
        checkpoint.inQuestionZone = kQuestions.Contains(distance);
    }
    return list.Add<race::TrackCheckpoints>();
}

void AddColourGate(SceneObject& parent, float distance) {
    std::vector<Vec2> opening;
    // The same 13 pieces as in ArchModel with a radius of 14 instead of 14.5, so the curtain's
    // edge runs along the arch and is hidden by it.
    for (int i = 0; i <= 13; ++i) {
        const float angle = kPi * static_cast<float>(i) / 13;
        opening.push_back(Vec2{std::cos(angle), std::sin(angle)} * 14);
    }
    Model curtain;
    // White, so that the colour comes from the material alone.
    curtain.Extrusion(opening, 0, kWhite);
    Show(AddZone(parent, "ColourGate", "colorChange", distance), curtain).material =
        UnlitMaterial(ColourOfGate(distance).WithAlpha(0.5f));
    AddRoadSign(parent, "🎨", ColourOfGate(distance), distance);
}

void AddTaggedZones(SceneObject& parent) {
    AddZone(parent, "StartLine", "start", 0);
    AddZone(parent, "HomeStraight", "celebration", -70);
    // The trigger is 12 long and the painted pad 13, so a kart is on the paint when it takes
    // effect. The thunder zone likewise lies within its puddle.
    for (const float pad : kBoostPads) AddZone(parent, "BoostPad", "fast", pad, 12);
    AddZone(parent, "Thunder", "slow", kThunder, 13, -kHalfWidth / 2, 9);
    AddZone(parent, "Fuel", "fuel", kFuel, 14);
    AddRoadSign(parent, "⛽", palette::kLeaf, kFuel);
    for (const float edge : {kQuestions.from, kQuestions.to})
        AddZone(parent, "QuestionZoneEdge", "endQuestionZone", edge);
    AddZone(parent, "TunnelMouth", "tunnelroad", kTunnel.from + 4);
    AddZone(parent, "TunnelExit", "TunnelExitTrigger", kTunnel.to - 4);
    AddRoadSign(parent, "🐠", palette::kOcean, kTunnel.from - 1);
    for (const float gate : kColourGates) AddColourGate(parent, gate);

    // These share one tag and can be told apart only by name.
    const std::pair<const char*, float> cameraTriggers[] = {
        {"ColliderEnter", kTunnel.from - 15}, {"ColliderTunnel1", kTunnel.from + 25},
        {"ColliderTunnel2", kTunnel.to - 45}, {"ColliderExit", kTunnel.to},
        {"ColliderHill1", kHills.from},       {"ColliderHill2", kHills.from + 25},
        {"ColliderHill3", kHills.to}};
    for (const auto& [name, distance] : cameraTriggers) AddZone(parent, name, "cameraCollider", distance);
}

}  // namespace

SceneObject& AddZone(SceneObject& parent, std::string name, std::string tag, float distance, float length,
                     float lateral, float width) {
    // Turned by the heading alone, so the box stays upright on a slope.
    SceneObject& zone =
        parent.CreateChild(std::move(name), At(distance, lateral, 0.3f).position, {0, Heading(distance), 0});
    zone.tag = std::move(tag);
    auto& box = zone.Add<BoxCollider>();
    box.isTrigger = true;
    box.size = {width, kCeiling, length};
    // The box reaches from 3 below its origin to 21 above, so it still covers the road where that
    // falls away within the zone.
    box.center = kUp * (kCeiling / 2 - 3);
    return zone;
}

SceneObject& AddRoadSign(SceneObject& parent, std::string_view icon, Color color, float distance, float height) {
    Model board;
    board.Cylinder(3.3f, 0.5f, color, 18).Turned({90, 0, 0});
    // Disc and picture lie at -0.3 and -0.4, each a little nearer to the oncoming kart than the
    // board's front at -0.25, so that neither is hidden.
    board.Disc(2.8f, palette::kSnow, 18).Turned({-90, 0, 0}).At({0, 0, -0.3f}).Sunlit();
    SceneObject& sign =
        AddModel(parent, "Sign", board, At(distance - 1.4f, 0, height).position, {0, Heading(distance), 0});
    auto& picture = sign.CreateChild("Picture", {0, 0, -0.4f}).Add<SpriteRenderer>();
    picture.sprite = Emoji(icon);
    picture.size = {4, 4};
    return sign;
}

TrackZones AddTrackZones(SceneObject& parent) {
    SceneObject& zones = parent.CreateChild("Zones");
    // The ground is 2 wider than the fences on each side, so there is no gap at their feet.
    AddSolid(zones, "Road", "road", AroundTheLap({{-kHalfWidth - 2, 0}, {kHalfWidth + 2, 0}})).SetLayer("ground");
    SceneObject& fences = zones.CreateChild("Fences");
    // The left fence is listed downwards and the right one upwards, which makes both face the
    // road. Swapping the points would turn a fence's face away from the karts.
    AddSolid(fences, "LeftBarrier", "leftCollider", AroundTheLap({{-kHalfWidth, kCeiling}, {-kHalfWidth, -2}}));
    AddSolid(fences, "RightBarrier", "rightCollider", AroundTheLap({{kHalfWidth, -2}, {kHalfWidth, kCeiling}}));
    AddWallsAndRamps(zones);
    AddTaggedZones(zones);
    return {AddCheckpoints(zones), fences};
}

}  // namespace tk::scenes
