/*
 * Turns the circuit into the meshes that are seen: road, furniture, landmarks and plants go into
 * Squares, which merges them by place, while sea, sea life and glass stay separate. TrackMeshes
 * runs these steps once for each Detail in use, and AddTrackScenery then only hangs renderers for
 * the shared meshes under a new object, apart from the lawn, which it makes afresh. AddHorizon
 * stands alone and builds its hills, balloons and outer grass anew at each call. Random numbers
 * come from fixed seeds, so the land looks the same every time.
 */
#include "scenes/race/TrackScenery.h"

#include <map>

#include "scenes/look/Outdoors.h"
#include "scenes/look/Palette.h"
#include "scenes/race/TrackModels.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace circuit;

constexpr Color kGreens[] = {kLeaf, Lerp(kLeaf, kLime, 0.45f), Lerp(kLeaf, kTeal, 0.4f)};
// The land and the grass beyond it share this order, and the hills use one less, so the three have
// to be changed together.
constexpr int kGroundOrder = 10;

/// The scenery is merged square by square, so that a camera draws few meshes and can still leave most of them out.
class Squares {
public:
    // Rounding centres the squares on multiples of 96: x = 40 falls into square 0, which ends at
    // 48, and x = 50 into square 1. A square is made when first asked for, and the map keeps
    // references to the others valid. A thing belongs wholly to the square of its origin, even if
    // it reaches into the next.
    Model& Around(Vec3 point) { return models[{RoundToInt(point.x / 96), RoundToInt(point.z / 96)}]; }
    void Put(const Model& thing, const Pose& pose, float scale = 1) {
        // Scaled before it is placed, so a thing grows about its own foot and does not move.
        Around(pose.position).Add(thing).Scaled(scale).Placed(pose);
    }

    std::vector<MeshPtr> ToMeshes() const {
        std::vector<MeshPtr> meshes;
        for (const auto& [square, model] : models) meshes.push_back(model.ToMesh());
        return meshes;
    }

private:
    std::map<std::pair<int, int>, Model> models;
};

void AddRoadSlab(Model& model, Stretch slab, int number) {
    // Kerbs and centre line change with every slab, the road's shade and the walls with every
    // second one, so the whole pattern repeats after four.
    const bool odd = number % 2;
    Sweep(model, slab, {{-kRoadEdge, 0}, {kRoadEdge, 0}}, number / 2 % 2 ? kSlate : Lighter(kSlate, 0.03f));
    if (odd) Sweep(model, slab, {{-0.22f, 0.04f}, {0.22f, 0.04f}}, kCream);
    // A slab gets a grassy bank if the heights of its two ends add up to more than zero; on level
    // ground at zero there is no gap to cover.
    const float bank = At(slab.from).position.y + At(slab.to).position.y > 0 ? 5.5f : 0;
    for (const float side : {-1.0f, 1.0f}) {
        const auto add = [&](std::vector<Vec2> outward, Color color) {
            for (Vec2& point : outward) point.x *= side;
            // Mirroring makes the points run from right to left, which would turn the surface face
            // down. For example, 10, 11 becomes -10, -11, and reversed -11, -10, again from left
            // to right.
            if (side < 0) std::ranges::reverse(outward);
            Sweep(model, slab, outward, color);
        };
        add({{kRoadEdge, 0}, {kKerbEdge, 0}}, odd ? kTomato : kSnow);
        add({{kKerbEdge, 0}, {kHalfWidth, 0}}, kSand);
        add({{kHalfWidth, 0}, {kHalfWidth + 0.15f, 1.4f}, {kHalfWidth + 1, 1.4f}, {kHalfWidth + 1.2f, kLandLevel}},
            number / 2 % 2 ? kOcean : kSky);
        if (bank > 0) add({{kHalfWidth + 1.2f, kLandLevel}, {kHalfWidth + 11, kLandLevel - bank}}, kGreens[1]);
    }
}

void AddRoad(Squares& squares, Detail detail) {
    // Always a multiple of four, so that the stripes fit together where the lap closes. A lap of
    // 800 would give 200 slabs of 4 in full detail and 100 of 8 on the table.
    const int slabs = RoundToInt(Length() / (detail == Detail::Full ? 16 : 32)) * 4;
    const float length = Length() / static_cast<float>(slabs);
    for (int number = 0; number < slabs; ++number) {
        const Stretch slab{static_cast<float>(number) * length, static_cast<float>(number + 1) * length};
        AddRoadSlab(squares.Around(At(slab.from).position), slab, number);
        // How far the road turns over the 8 units around the slab's start. For slab 0 this looks
        // at a distance of -4, so Heading has to accept distances before the start line.
        const float bend = DeltaAngle(Heading(slab.from - 4), Heading(slab.from + 4));
        if (detail != Detail::Full || number % 5 != 0 || std::abs(bend) < 8) continue;
        const float side = bend > 0 ? 1 : -1;
        // The sign stands on the outside of the bend and points into it: left of the road for a
        // bend to the right. It takes the heading from 38 before, where the kart that should read
        // it is still driving.
        squares.Put(BendSignModel(side),
                    {At(slab.from, -side * 16).position, Quat::Euler(0, Heading(slab.from - 38), 0)});
    }
}

void AddFurniture(Squares& squares, Detail detail) {
    squares.Put(StartGateModel(), At(0));
    squares.Put(GrandstandModel(), At(-28, -17));
    if (detail == Detail::Full) squares.Put(GrandstandModel(), At(-72, -17));
    squares.Put(FuelStationModel(), At(kFuel));
    squares.Put(ThunderCloudModel(), At(kThunder, -kHalfWidth / 2));
    for (const float pad : kBoostPads) squares.Put(BoostPadModel(), At(pad));
    for (const Ramp& ramp : kRamps) squares.Put(RampModel(ramp), At(ramp.distance));
    // The wall is on the side opposite freeSide: 1 puts it one lane to the left. The collider in
    // AddWallsAndRamps uses the same expression, and both must stay equal.
    for (const Blockage& wall : kWalls) squares.Put(BrickWallModel(), At(wall.distance, -wall.freeSide * kLaneWidth));
    for (const float gate : kColourGates) squares.Put(ArchModel(ColourOfGate(gate)), At(gate));
}

Model ToyTree(Color crown) {
    Model tree;
    tree.Lathe({{0.34f, 0}, {0.22f, 2}}, kWood, 4);
    tree.Ball(1.5f, crown, 8).At({0, 2.7f, 0});
    return tree;
}

Model ToyPine(Color needles) {
    Model tree;
    // The skirts overlap between 2.4 and 2.8, so there is no gap to see through.
    tree.Lathe({{1.6f, 0.5f}, {0.5f, 2.8f}}, needles, 7);
    tree.Lathe({{1.1f, 2.4f}, {0, 5}}, Lighter(needles, 0.1f), 7);
    return tree;
}

void AddCountryside(Squares& squares, Detail detail) {
    // `clearing` is the radius around `place` that stays free of plants, measured to a plant's
    // middle, so it has to allow for the crown as well.
    const struct {
        Model model;
        Vec3 place;
        float heading, clearing;
    } landmarks[] = {{PondModel(), {-22, kLandLevel, -45}, 0, 76},
                     {WindmillModel(), {-148, kLandLevel, 88}, 40, 18},
                     {WindmillModel(), {140, kLandLevel, 78}, 120, 18},
                     {CottageModel(kTomato), {-148, kLandLevel, -10}, 80, 14},
                     {CottageModel(kGrape), {-40, kLandLevel, 97}, 0, 14},
                     {CottageModel(kOrange), {20, kLandLevel, 96}, 10, 14},
                     {CottageModel(kOcean), {132, kLandLevel, -84}, 20, 14},
                     {CottageModel(kPink), {-148, kLandLevel, -62}, 100, 14},
                     // Open grass, for what the spectators find there.
                     {{}, {-58, kLandLevel, -140}, 0, 40},
                     {{}, {18, kLandLevel, -138}, 0, 44},
                     {{}, {-148, kLandLevel, 36}, 0, 20},
                     {{}, {152, kLandLevel, -34}, 0, 20}};
    // The entries for open grass hold an empty model, so they add nothing to see and matter only
    // for their clearing.
    for (const auto& landmark : landmarks)
        squares.Put(landmark.model, {landmark.place, Quat::Euler(0, landmark.heading, 0)});

    // Both functions of a pair must have the same signature, or the choice between them would not
    // compile.
    const auto pine = detail == Detail::Full ? PineTree : ToyPine;
    const auto round = detail == Detail::Full ? RoundTree : ToyTree;
    const Model plants[] = {pine(kGreens[2]), round(kGreens[0]), pine(kGreens[0]), round(kGreens[1]),
                            pine(kGreens[2]), round(kPink),      Bush(kGreens[0]), round(kOrange)};
    // Neither the seed nor the tests below depend on the detail, so the 64 plants on the table are
    // the first 64 of the racer's 120, in the same places.
    Random random(5);
    std::vector<Vec3> planted;
    // Counts plants and not attempts. Nothing else ends the loop, so wider clearings or distances
    // must still leave room for 120.
    while (planted.size() < (detail == Detail::Full ? 120 : 64)) {
        const Vec3 place{random.Range(-0.48f, 0.48f) * kLandSize.x, kLandLevel,
                         random.Range(-0.48f, 0.48f) * kLandSize.y};
        const Spot spot = Locate(place);
        const bool crowded = kTunnel.Contains(spot.distance) || spot.distance > Length() + kRunUp.from;
        // The tunnel's shell reaches 33 to each side in its middle, so 22 would let trees grow
        // through the glass.
        if (std::abs(spot.lateral) < (crowded ? 36 : 22) ||
            std::ranges::any_of(landmarks, [&](const auto& l) { return Distance(l.place, place) < l.clearing; }) ||
            std::ranges::any_of(planted, [&](Vec3 other) { return Distance(other, place) < 11; })) {
            continue;
        }
        // Choosing by the number already planted keeps the mix even, whatever was rejected: of 120
        // plants, 15 are pink and 15 orange.
        squares.Put(plants[planted.size() % std::size(plants)], {place, Quat::Euler(0, random.Range(0, 360), 0)},
                    random.Range(2.8f, 4.2f));
        planted.push_back(place);
    }
}

Model Lawn(Vec2 from, Vec2 to) {
    Model lawn;
    lawn.Quad({from.x, kLandLevel, from.y}, {from.x, kLandLevel, to.y}, {to.x, kLandLevel, to.y},
              {to.x, kLandLevel, from.y}, kLime);
    return lawn;
}

/// Never changed once made, so every scene and device shares them.
struct TrackMeshes {
    std::vector<MeshPtr> squares;
    // These are made before the constructor's body runs. They don't depend on the detail, so each
    // of the two sets holds equal copies.
    MeshPtr sea = SeaModel().ToMesh(), seaLife = SeaLifeModel().ToMesh(), glass = SeaGlassModel().ToMesh();

    explicit TrackMeshes(Detail detail) {
        Squares merged;
        AddRoad(merged, detail);
        AddFurniture(merged, detail);
        AddCountryside(merged, detail);
        squares = merged.ToMeshes();
    }
};

// Being a template gives each detail its own static, built at the first request. With an ordinary
// parameter the first caller's detail would be kept for everyone.
template <Detail detail>
const TrackMeshes& SharedMeshes() {
    static const TrackMeshes meshes(detail);
    return meshes;
}

MeshRenderer& AddMesh(SceneObject& parent, std::string name, MeshPtr mesh) {
    auto& renderer = parent.CreateChild(std::move(name)).Add<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    return renderer;
}

}  // namespace

SceneObject& AddTrackScenery(SceneObject& parent, Detail detail) {
    const TrackMeshes& meshes =
        detail == Detail::Full ? SharedMeshes<Detail::Full>() : SharedMeshes<Detail::TableTop>();
    SceneObject& scenery = parent.CreateChild("Scenery");
    for (const MeshPtr& square : meshes.squares) AddMesh(scenery, "Square", square);
    AddMesh(scenery, "Sea", meshes.sea);
    MeshRenderer& seaLife = AddMesh(scenery, "SeaLife", meshes.seaLife);
    if (detail == Detail::Full) seaLife.drawDistance = 200;
    // The glass has an alpha of 0.4 in its colours, which shows only with blending on.
    AddMesh(scenery, "Glass", meshes.glass).material->blend = Blend::Alpha;
    AddMesh(scenery, "Land", Lawn(-kLandSize / 2, kLandSize / 2).ToMesh()).sortingOrder = kGroundOrder;
    return scenery;
}

void AddHorizon(SceneObject& parent) {
    AddClouds();
    Random random(9);
    // Makes 24 hills, from 0 to 345 degrees. Ending before 360 avoids a second hill on top of the
    // first.
    for (float heading = 0; heading < 355; heading += 15) {
        const float width = random.Range(70, 105);
        const Vec3 way = Quat::Euler(0, heading, 0) * kForward * random.Range(1, 1.15f);
        Model hill;
        // The hills stand on an ellipse, 430 to 495 away along x and 350 to 403 along z.
        hill.Add(Hill(Lighter(kGreens[random.Index(3)], 0.28f)))
            .Scaled({width, random.Range(28, 62), width})
            .At({way.x * 430, kLandLevel, way.z * 350});
        AddMesh(parent, "Hill", hill.ToMesh()).sortingOrder = kGroundOrder - 1;
    }
    const std::pair<Color, Vec3> balloons[] = {{kTomato, {-215, 48, 190}},
                                               {kGrape, {250, 55, 150}},
                                               {kOrange, {150, 46, -200}},
                                               {kPink, {-60, 60, 10}},
                                               {kTeal, {-150, 52, -200}}};
    for (const auto& [color, place] : balloons) AddModel(parent, "Balloon", BalloonModel(color), place);

    const Vec2 edge = kLandSize / 2;
    Model beyond;
    // Two strips, ahead and to the right, are repeated after half a turn, which closes the frame
    // around the land without overlaps. This relies on the land being centred on the origin.
    for (const float turn : {0.0f, 180.0f}) {
        beyond.Add(Lawn({-600, edge.y}, {600, 600})).Turned({0, turn, 0});
        beyond.Add(Lawn({edge.x, -edge.y}, {600, edge.y})).Turned({0, turn, 0});
    }
    AddMesh(parent, "Beyond", beyond.ToMesh()).sortingOrder = kGroundOrder;
}

}  // namespace tk::scenes
