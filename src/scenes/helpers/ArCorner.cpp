/*
 * Builds a small AR play area, switched off, in which toys on a table try out the spectator
 * components. AddArCorner sets up the AR room first, because the touch raycast, the arrow and the
 * image tracking take their camera or image manager from it. The toys and the tip stay hidden
 * until the relocator asks for its origin marker; that callback reveals both and supplies a flag.
 * The buttons then act on the toys through references, so the objects must live as long as the
 * corner.
 */
#include "scenes/helpers/ArCorner.h"

#include "scenes/look/Controls.h"
#include "scenes/spectator/ArPrompts.h"
#include "scenes/spectator/ObstacleModels.h"
#include "scenes/spectator/Robots.h"
#include "spectator/guide/GroundArrows.h"
#include "spectator/obstacles/Walls.h"
#include "spectator/placement/Diagnostics.h"
#include "spectator/placement/OriginRelocators.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace spectator;

/// The corner is measured in centimetres.
constexpr float kUnitsPerMetre = 100;

/// Clears a full block, as its owner would.
class BlockKeeper : public Component {
    // Needs an ARSubObstacleBlock on the same object, as the result of Get is used without a
    // check. AddBlock adds the block before this component for that reason.
    void Update() override {
        auto& block = *object().Get<ARSubObstacleBlock>();
        if (block.NormalizedFill() >= 1) block.ForceClearedState();
    }
};

SceneObject& MakeOriginFlag(Scene& scene) {
    // In centimetres: a pole 6 high that stands on the origin, with the pennant on its upper part
    // from 3.6 to 6.
    Model flag;
    flag.Cylinder(0.2f, 6, kSnow, 6).At({0, 3, 0});
    flag.Extrusion({{0, 3.6f}, {3.4f, 4.8f}, {0, 6}}, 0.15f, kTomato);
    flag.Cone(1.2f, 0.8f, 0.6f, kSun).At({0, 0.3f, 0});
    return AddModel(scene, "OriginFlag", flag);
}

ARSubObstacleBlock& AddBlock(SceneObject& toys) {
    SceneObject& object = toys.CreateChild("ToyBricks", {-9, 0, 4});
    object.transform.SetLocalScale(kOne * 0.7f);
    auto& box = object.Add<BoxCollider>();
    box.size = {8, 9, 4};
    // Half the height of 9, so the box stands on the object's origin instead of being sunk by
    // half.
    box.center = kUp * 4.5f;
    auto& block = object.Add<ARSubObstacleBlock>();
    block.baseFillPerSecond = 0.2f;
    for (const Model& brick : BrickPieces(kOcean)) block.Rocks.emplace_back(AddModel(object, "Brick", brick));
    object.Add<BlockKeeper>();

    // The robot is a child of the bricks, so their scale applies to it as well: 8 times 0.7 makes
    // 5.6.
    SceneObject& robot = AddModel(object, "Robot", RobotModel(kOrange), {9, 0, -1}, {0, -120, 0});
    robot.transform.SetLocalScale(kOne * 8);
    // The first and last keys are the same, so the loop has no jump. The middle one goes towards
    // -x, where the bricks are.
    robot.Add<Animator>().AddState(AnimationClip("push", 0.5f).Loop().Move(robot.transform, {{}, {-1.5f, 0, 0}, {}}));
    // Starts switched off, which leaves it for the Robot button to find as an inactive bot.
    robot.SetActive(false);
    block.WorkerBots = {robot};
    return block;
}

void AddArrowToTreasure(SceneObject& toys, Camera& camera) {
    SceneObject& treasure = AddModel(toys, "Treasure", TreasureModel(), {10, 0, 6}, {0, 200, 0});
    treasure.transform.SetLocalScale(kOne * 3);
    treasure.Add<SphereCollider>().radius = 1.2f;
    // The box is 1 thick and its centre is 0.5 down, so its top lies at height 0, on which the
    // toys stand.
    SceneObject& ground = toys.CreateChild("TableTop", -kUp * 0.5f);
    ground.tag = "ground1";
    ground.Add<BoxCollider>().size = {120, 1, 100};

    auto& line = toys.CreateChild("Arrow").Add<LineRenderer>();
    line.material = ArrowMaterial(kTomato);
    line.startWidth = line.endWidth = 1.6f;
    auto& arrow = line.object().Add<GroundToTargetArrow>();
    arrow.cam = camera;
    arrow.Target = treasure.transform;
    arrow.yOffset = 1;
    arrow.arrowWorldLength = 1.6f;
}

}  // namespace

SceneObject& AddArCorner(Scene& scene) {
    SceneObject& corner = scene.Create("ArCorner");
    // Switched off before anything is added, so the corner is hidden from the start until the
    // caller turns it on.
    corner.SetActive(false);
    const ArRoom room = AddArRoom(corner, {.seated = true, .solid = false, .unitsPerMetre = kUnitsPerMetre});
    AddPicturePrompts(corner, room);
    corner.Add<ARHealthCheck>();
    corner.Add<ARTouchRaycast>().arCamera = room.camera;
    auto& scaler = room.camera.object().Add<CameraCoordinateScaler>();
    scaler.scale = 1.6f;
    scaler.applyScale = false;

    SceneObject& toys = corner.CreateChild("Toys");
    toys.SetActive(false);
    AddArrowToTreasure(toys, room.camera);

    SceneObject& hud = AddCanvas(corner, "ArHud");
    // The message hands back its label, so the step up to the parent gives the object that holds
    // it. Switching that one hides more than the text alone.
    SceneObject& tip = *AddMessage(hud, "Tip", "🧭", "Touch the table, and an arrow shows the way to the treasure.",
                                   {kBottom, {0, 96}, {760, 84}}, kTeal)
                            .object()
                            .Parent();
    tip.SetActive(false);
    auto& relocator = corner.Add<OriginRelocator_old>();
    relocator.trackedImageManager = room.images;
    relocator.useImageRotation = false;
    // The captured references name scene objects and not locals of this function, so they are
    // still good when the relocator calls back later.
    relocator.originMarker = [&toys, &tip](Scene& into) -> SceneObject& {
        SetAllActive({toys, tip}, true);
        return MakeOriginFlag(into);
    };
    AddHomeButton(hud);
    const auto add = [&hud](const char* name, const char* icon, float y, Color color) -> SceneEvent& {
        return AddButton(hud, name, icon, name, {kTopRight, {-72, y}, {112, 104}}, color).onClick;
    };
    add("Click", "👆", -68, kTeal).Add(hud.Add<ButtonTest>(), &ButtonTest::OnClick);
    add("Shrink", "🔭", -182, kGrape).Add([&scaler] { scaler.applyScale = !scaler.applyScale; });
    // The bricks and their robot are built here, once, while the handler is being made; a press
    // only wakes the next bot.
    add("Robot", "🤖", -296, kOrange).Add([&block = AddBlock(toys)] {
        block.SetBotActive(block.GetFirstInactiveBotIndex(), true);
    });
    AddButton(hud, "Fair", "🎪", "Fair", {kTopLeft, {176, -66}, {100, 100}}, kPink).onClick.Add([] {
        // Loads the whole scene again instead of undoing the switch. It comes up with the fair
        // shown and this corner hidden.
        Device::Current().LoadScene("Helpers");
    });
    return corner;
}

}  // namespace tk::scenes
