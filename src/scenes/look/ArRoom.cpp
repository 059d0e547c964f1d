/*
 * Builds an AR origin with its camera and trackable managers, together with a simulated playroom.
 * Surfaces() is the one source for the room's planes: the walls are drawn from it, the colliders
 * are made from it and the simulated room reports it, so what is seen, hit and detected agrees.
 * AddArRoom loads the reference picture, builds the playroom under the origin and then starts the
 * camera at the pose the simulated room has been given. Lengths below the origin are in metres,
 * and the origin's scale turns them into scene units.
 */
#include "scenes/look/ArRoom.h"

#include "platform/ar/SimulatedRoom.h"
#include "platform/physics/Collider.h"
#include "scenes/look/Model.h"
#include "scenes/look/Ui.h"

namespace tk::scenes {

using namespace palette;

namespace {

// 7 wide, 3.6 high and 8 deep, with the floor at y = 0. Walls() and Floor() lean on these numbers,
// as noted there.
constexpr Bounds kRoom{{-3.5f, 0, -2}, {3.5f, 3.6f, 6}};
// The point is the middle of the table's upper face, where the print lies, so the board reaches
// down from it.
constexpr Vec3 kTableTop{-2.3f, 0.6f, 3.6f}, kTableSize{1.2f, 0.05f, 1};
/// Drawn after whatever a scene lays on it, from the print down to the walls, so that no hidden pixel is shaded.
constexpr int kRoomOrder = 20;
constexpr Color kToys[] = {kTomato, kSun, kLeaf, kOcean, kPink, kOrange, kGrape, kTeal};

std::vector<Surface> Surfaces() {
    const Vec3 mid = kRoom.Center(), size = kRoom.Size();
    const auto wall = [&](Vec3 at, float yaw, float width) {
        return Surface{{at, Quat::Euler(-90, yaw, 0)}, {width, size.y}};
    };
    return {{{kTableTop}, {kTableSize.x, kTableSize.z}},    {{{mid.x, 0, mid.z}}, {size.x, size.z}},
            wall({mid.x, mid.y, kRoom.max.z}, 0, size.x),   wall({kRoom.max.x, mid.y, mid.z}, 90, size.z),
            wall({mid.x, mid.y, kRoom.min.z}, 180, size.x), wall({kRoom.min.x, mid.y, mid.z}, 270, size.z)};
}

/// Upright in the x-y plane, facing -z.
void AddPanelling(Model& model, float left, float bottom, float right, float top, float z, Color color) {
    // The corners run clockwise as seen from the side that shows. The quads of the floor and the
    // print do the same as seen from above.
    model.Quad({left, bottom, z}, {left, top, z}, {right, top, z}, {right, bottom, z}, color);
}

/// Striped paper over a painted dado, under a string of flags.
Model Wall(float width, float shade) {
    // `width` should be a multiple of kStripe, or the last strip of paper sticks out past the
    // wall. The walls of 7 and 8 metres take 14 and 16 stripes.
    constexpr float kDado = 0.8f, kStripe = 0.5f;
    Model wall;
    AddPanelling(wall, -width / 2, 0, width / 2, kDado, 0, Darker(Lighter(kTeal, 0.5f), shade));
    for (int i = 0; i * kStripe < width; ++i) {
        const float left = i * kStripe - width / 2;
        AddPanelling(wall, left, kDado, left + kStripe, kRoom.max.y, 0,
                     Darker(Lighter(kSun, i % 2 ? 0.8f : 0.68f), shade));
        // The string hangs in two swags, each half the wall wide. On the 8 metre wall flag 3 is at
        // 1.75 / 4 = 0.4375 of the first swag and sags about 0.216, so it hangs near y = 3.08.
        const float sag = 0.22f * std::sin(kPi * Repeat((left + width / 2 + 0.25f) / (width / 2), 1));
        wall.Extrusion({{-0.17f, 0}, {0.17f, 0}, {0, -0.34f}}, 0.01f, Lighter(kToys[i % 8], 0.15f))
            .At({left + kStripe / 2, 3.3f - sag, -0.03f});
    }
    wall.Box({width, 0.06f, 0.05f}, kSnow).At({0, kDado, 0});
    wall.Box({width, 0.12f, 0.05f}, kSnow).At({0, 0.06f, 0});
    return wall;
}

// Built around its own middle and facing -z, like a wall. Each layer lies a few millimetres nearer
// the viewer than the last: frame at -0.03, panes at -0.035, sun and clouds at -0.04. On one level
// they would flicker.
Model Window() {
    Model window;
    window.Box({1.5f, 1.3f, 0.06f}, kSnow, 0.02f);
    AddPanelling(window, -0.68f, -0.58f, 0.68f, -0.25f, -0.035f, kLime);
    AddPanelling(window, -0.68f, -0.25f, 0.68f, 0.58f, -0.035f, Lighter(kSky, 0.2f));
    window.Disc(0.14f, kSun).Turned({-90, 0, 0}).At({0.38f, 0.32f, -0.04f});
    for (const Vec2 puff : {Vec2{-0.47f, 0.25f}, Vec2{-0.34f, 0.3f}, Vec2{-0.21f, 0.25f}}) {
        window.Disc(0.1f, kSnow, 12).Turned({-90, 0, 0}).At({puff.x, puff.y, -0.04f});
    }
    window.Box({0.05f, 1.2f, 0.1f}, kSnow);
    window.Box({1.4f, 0.05f, 0.1f}, kSnow);
    window.Box({0.26f, 1.55f, 0.1f}, kPink, 0.04f).At({0.84f, -0.03f, -0.05f}).Mirrored();
    window.Rod({-1.05f, 0.78f, -0.08f}, {1.05f, 0.78f, -0.08f}, 0.03f, kWood);
    return window;
}

Model Shelf() {
    Model shelf;
    shelf.Box({0.05f, 1.5f, 0.36f}, kSnow).At({0.7f, 0.75f, 0}).Mirrored();
    shelf.Box({1.4f, 1.5f, 0.02f}, Lighter(kSky)).At({0, 0.75f, 0.15f});
    for (const float y : {0.05f, 0.52f, 1.0f, 1.48f}) shelf.Box({1.4f, 0.05f, 0.36f}, kSnow).At({0, y, 0});
    for (int i = 0; i < 9; ++i) {
        // i * 5 % 3 runs 0, 2, 1, so the heights go 0.26, 0.34, 0.30 and over again. The board at
        // y = 1.0 has its top at 1.025, where the row stands.
        const float height = 0.26f + 0.04f * (i * 5 % 3);
        shelf.Box({0.08f, height, 0.22f}, kToys[i % 8]).At({-0.6f + i * 0.09f, 1.025f + height / 2, 0});
    }
    for (int i = 0; i < 3; ++i) {
        shelf.Box({0.38f, 0.3f, 0.3f}, kToys[i * 2 + 1], 0.03f).At({(i - 1) * 0.44f, 0.23f, 0});
        shelf.Ball(0.14f, kToys[i * 2], 10).At({(i - 1) * 0.42f, 0.685f, 0});
        shelf.Torus(0.13f - i * 0.03f, 0.04f, kToys[i], 10).At({0.4f, 1.54f + i * 0.07f, 0});
    }
    return shelf;
}

// The origin is the middle of the table top. The board's face is 1 mm below it and the joints rise
// half a millimetre above the board, so both stay under the print at y = 0.
Model Table() {
    Model table;
    for (int joint = -4; joint <= 4; ++joint) {
        table.Box({kTableSize.x - 0.04f, 0.001f, 0.0016f}, Lerp(kSand, kWood, 0.48f))
            .At({0, -0.001f, joint * 0.1f + 0.03f});
    }
    table.Box(kTableSize, Lerp(kSand, kWood, 0.3f), 0.02f).At({0, -kTableSize.y / 2 - 0.001f, 0});
    for (const float z : {-0.4f, 0.4f}) {
        // 0.58 long with its middle at -0.31, a leg runs from -0.02, inside the board, down to
        // -0.6, which is the floor.
        table.Cylinder(0.04f, kTableTop.y - 0.02f, kTomato, 8).At({0.5f, -kTableTop.y / 2 - 0.01f, z}).Mirrored();
    }
    table.Cylinder(0.035f, 0.08f, kOcean, 12).At({0.33f, 0.04f, 0.3f});
    for (int i = 0; i < 4; ++i) {
        const Vec3 lean = Quat::Euler(0, i * 90.0f, 0) * Vec3{0.014f, 0, 0};
        table.Rod(Vec3{0.33f, 0.02f, 0.3f} + lean, Vec3{0.33f, 0.13f, 0.3f} + lean * 2.4f, 0.005f, kToys[i], 6);
        // Three blocks lie in a row 0.048 apart. The fourth takes 0.5 in place of its index and so
        // rests on the first two, at x = -0.336.
        table.Box(kOne * 0.04f, kToys[i + 4], 0.004f)
            .Turned({0, i * 25.0f, 0})
            .At({-0.36f + (i == 3 ? 0.5f : i) * 0.048f, i == 3 ? 0.06f : 0.02f, 0.28f});
    }
    table.Rod({0.215f, 0.005f, -0.05f}, {0.24f, 0.005f, 0.03f}, 0.005f, kTomato, 6);
    table.Rod({0.25f, 0.005f, -0.04f}, {0.255f, 0.005f, 0.04f}, 0.005f, kLeaf, 6);
    return table;
}

/// Drawn unlit: light bounces about a room, and the sun and sky alone would leave its walls grey.
Model Walls() {
    Model walls;
    for (const Surface& surface : Surfaces()) {
        if (!surface.IsVertical()) continue;
        // A wall model stands upright on its foot, so the position is dropped to the floor and the
        // extra 90 degrees cancel the surface's tilt, leaving just the yaw.
        const Pose foot{ProjectOnPlane(surface.pose.position, kUp), surface.pose.rotation * Quat::Euler(90, 0, 0)};
        // The side walls are slightly darker, since unlit walls of one shade would hide the
        // corners. The test for x == 0 works because kRoom is symmetric in x.
        walls.Add(Wall(surface.size.x, foot.position.x == 0 ? 0 : 0.05f)).Placed(foot);
    }
    return walls;
}

Model Floor() {
    const Vec3 size = kRoom.Size();
    Model room;
    constexpr float kPlank = 0.35f;
    // 7 / 0.35 makes 20 planks. The 0.01 keeps a rounding error from adding one more beyond the
    // wall.
    for (int i = 0; i * kPlank < size.x - 0.01f; ++i) {
        const float x = kRoom.min.x + i * kPlank;
        room.Quad({x, 0, kRoom.min.z}, {x, 0, kRoom.max.z}, {x + kPlank, 0, kRoom.max.z}, {x + kPlank, 0, kRoom.min.z},
                  Lerp(kSand, kWood, 0.35f + 0.07f * (i * 2 % 3)));
    }
    for (int ring = 0; ring < 4; ++ring) {
        // The rings of the rug touch without overlapping: 1.5 to 1.125, then 0.75, 0.375 and 0.
        // They lie 4 mm above the planks.
        const float outer = 1.5f - ring * 0.375f;
        room.Lathe({{outer, 0}, {outer - 0.375f, 0}}, Lighter(ring % 2 ? kCream : kToys[3 + ring / 2]), 32)
            .At({0.2f, 0.004f, 3.6f});
    }
    return room;
}

/// A dot every ten centimetres.
MaterialPtr DottedMaterial() {
    constexpr int kCell = 24, kCells = 10;
    auto dots = std::make_shared<Texture>(kCell * kCells, kCell * kCells);
    dots->repeats = dots->mipmaps = true;
    for (int y = 0; y < dots->Height(); ++y) {
        for (int x = 0; x < dots->Width(); ++x) {
            // 11.5 is the middle of the pixels 0 to 23 of a cell. A dot is at full strength up to
            // 2 pixels from there and fades out at 3.
            const float fromDot = Length(Vec2{x % kCell - 11.5f, y % kCell - 11.5f});
            dots->SetPixel(x, y, ToColor32(kSnow.WithAlpha(Clamp01(3 - fromDot) * 0.8f)));
        }
    }
    return UnlitMaterial(kSnow, dots);
}

void MakeSolid(SceneObject& room) {
    for (const Surface& surface : Surfaces()) {
        // The table is recognised by its position, an exact copy of kTableTop. It gets the
        // thickness of its board, everything else half a metre.
        const float thickness = surface.pose.position == kTableTop ? kTableSize.y : 0.5f;
        SceneObject& slab = room.CreateChild("Solid", surface.pose.position, surface.pose.rotation.ToEuler());
        auto& collider = slab.Add<BoxCollider>();
        collider.size = {surface.size.x, thickness, surface.size.y};
        // Sinks the box by half its thickness, so that its upper face is the surface itself: the
        // floor's slab reaches from 0 down to -0.5.
        collider.center = {0, -thickness / 2, 0};
    }
}

// Sorting orders run from near to far: print 20, table 21, floor 22, walls 23. The colliders are
// made only for a solid setup, while `surfaces` is filled in either way.
SimulatedRoom& AddSimulatedRoom(SceneObject& origin, const ArRoomSetup& setup, const TexturePtr& print) {
    SceneObject& object = AddModel(origin, "Playroom", Floor());
    object.Get<MeshRenderer>()->sortingOrder = kRoomOrder + 2;
    auto& walls = *AddModel(object, "Walls", Walls()).Get<MeshRenderer>();
    walls.material = UnlitMaterial();
    walls.sortingOrder = kRoomOrder + 3;
    AddModel(object, "Window", Window(), {-2.1f, 1.9f, kRoom.max.z - 0.03f});
    AddModel(object, "Window", Window(), {kRoom.max.x - 0.03f, 1.9f, 2.8f}, {0, 90, 0});
    AddModel(object, "Shelf", Shelf(), {2.5f, 0, kRoom.max.z - 0.22f});
    AddModel(object, "Table", Table(), kTableTop).Get<MeshRenderer>()->sortingOrder = kRoomOrder + 1;
    if (setup.solid) MakeSolid(object);

    const Vec2 half = kPrintSize / 2;
    Model sheet;
    sheet.Quad({-half.x, 0, -half.y}, {-half.x, 0, half.y}, {half.x, 0, half.y}, {half.x, 0, -half.y}, kSnow);
    auto& paper = *AddModel(object, "MapPrint", sheet, kTableTop).Get<MeshRenderer>();
    paper.material = LitMaterial(kSnow, print);
    paper.sortingOrder = kRoomOrder;

    auto& room = object.Add<SimulatedRoom>();
    // The simulated picture has to lie exactly where the paper is drawn, or content tracked to it
    // would float beside the print.
    room.picture = {kTableTop, FlatPicture()};
    room.surfaces = Surfaces();
    // Comes to x from -3.2 to 3.2, y from 0.66 to 1.8 and z from -1.7 to 5.5, so the lowest point
    // is 6 cm above the table top.
    room.walkable = {kRoom.min + Vec3{0.3f, kTableTop.y + 0.06f, 0.3f}, kRoom.max - Vec3{0.3f, 1.8f, 0.5f}};
    if (setup.seated) {
        room.fieldOfView = 42;
        room.CarryToSee(kTableTop, 0.33f);
        // Set after CarryToSee, so that this pitch stands whatever that call leaves behind.
        // AddArRoom copies the position, pitch and yaw to the camera afterwards.
        room.pitch = 27;
    }
    AddHint(AddCanvas(object, "RoomHint", 50), "🖱 Hold the right button to look around      W A S D to move");
    return room;
}

}  // namespace

ArRoom AddArRoom(Scene& scene, const ArRoomSetup& setup) { return AddArRoom(scene.Create("ArRoom"), setup); }

ArRoom AddArRoom(SceneObject& parent, const ArRoomSetup& setup) {
    SceneObject& object = parent.CreateChild("TrackingOrigin");
    object.transform.SetLocalScale(kOne * setup.unitsPerMetre);
    auto& origin = object.Add<TrackingOrigin>();
    // One texture serves as the reference and as the paper in the playroom. The width is that of
    // the print in metres, so a change of kPrintSize reaches both.
    origin.referenceImage = {"map", LoadTexture("ar/map.png"), kPrintSize.x};
    origin.referenceImage.texture->mipmaps = true;
    origin.simulatedRoom = AddSimulatedRoom(object, setup, origin.referenceImage.texture);
    if (setup.showsPlanes) {
        origin.planeMaterial = DottedMaterial();
        origin.pointMaterial = UnlitMaterial(kSun);
    }

    const SimulatedRoom& room = *origin.simulatedRoom;
    SceneObject& offset = object.CreateChild("CameraOffset");
    SceneObject& eye = offset.CreateChild("ArCamera", room.position, {room.pitch, room.yaw, 0});
    eye.tag = "MainCamera";
    auto& camera = eye.Add<Camera>();
    // The origin's scale does not reach the clip planes, so they are scaled here: at 10 units per
    // metre they lie at 0.2 and 400.
    camera.nearClip = 0.02f * setup.unitsPerMetre;
    camera.farClip = 40 * setup.unitsPerMetre;
    camera.backdrop = Camera::Backdrop::Color;
    camera.backdropColor = kCream;  // the simulated room's ceiling
    origin.camera = camera;
    // A braced list is evaluated from left to right, so the managers are added in this order,
    // after the origin has its camera and materials. The result holds references and owns nothing.
    return {origin,
            camera,
            offset,
            object.Add<TrackedImageManager>(),
            object.Add<PlaneManager>(),
            object.Add<PointCloudManager>(),
            object.Add<RaycastManager>()};
}

}  // namespace tk::scenes
