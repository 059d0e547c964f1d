/*
 * Builds the robots that clear the obstacles, both as plain models and as working figures. The
 * factory makes the meshes once, and its workers share them. A worker is an object with an upright
 * root that carries the target, shadow and timer, and a turned and scaled figure below it with
 * body, arms, tools and dust. The arms hang from the body and the tools from the arms, so a clip
 * that turns one moves all that it carries. The animation comes last, since its clips refer to
 * these parts.
 */
#include "scenes/spectator/Robots.h"

#include "scenes/look/Effects.h"
#include "scenes/spectator/Table.h"
#include "scenes/spectator/ToolModels.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace spectator;

// The shoulders are measured from the feet, the hands from the shoulders. The arms are modelled
// around the shoulder point, so turning them swings the hands and whatever they hold.
constexpr Vec3 kShoulders{0, 0.43f, 0}, kHands{0, 0, 0.4f};

void AddFace(Model& model, Vec3 at) {
    model.Box({0.42f, 0.2f, 0.08f}, kInk, 0.035f).At(at);
    model.Ball(0.055f, kSky, 6).At(at + Vec3{0.1f, 0.01f, 0.025f}).Mirrored();
}

void AddAerial(Model& model, float y) {
    // `y` is the top of the head. The rod reaches from 0.02 below it to 0.12 above, so no gap
    // shows on a curved head.
    model.Cylinder(0.018f, 0.14f, kSlate, 5).At({0, y + 0.05f, 0});
    model.Ball(0.055f, kTomato, 6).At({0, y + 0.14f, 0});
}

// Leaves out the arms, since a worker moves them as a separate part. The feet are at y = 0 and the
// head ends near 1, so scaling by a height gives roughly that height.
Model BodyModel(Color paint) {
    Model body;
    body.Capsule(0.1f, 0.5f, kSlate, 6).Turned({90, 0, 0}).At({0.2f, 0.1f, 0}).Mirrored();
    body.Box({0.46f, 0.38f, 0.36f}, paint, 0.08f).At({0, 0.33f, 0});
    body.Cylinder(0.07f, 0.04f, kCream, 8).Turned({90, 0, 0}).At({0, 0.3f, 0.18f});
    body.Box({0.56f, 0.36f, 0.42f}, kSnow, 0.1f).At({0, 0.71f, 0});
    body.Lathe({{0.29f, 0}, {0.22f, 0.03f}, {0.17f, 0.12f}, {0, 0.17f}}, paint, 10).At({0, 0.86f, 0});
    AddFace(body, {0, 0.7f, 0.19f});
    AddAerial(body, 1);
    return body;
}

Model ArmsModel() {
    Model arms;
    arms.Rod({0.27f, 0, 0}, kHands + Vec3{0.08f, 0, 0}, 0.05f, kStone, 6).Mirrored();
    arms.Ball(0.08f, kSnow, 6).At(kHands + Vec3{0.06f, 0, 0}).Mirrored();
    return arms;
}

SceneObject& AddPart(SceneObject& parent, std::string name, const MeshPtr& mesh, Vec3 position = {}, Vec3 euler = {}) {
    SceneObject& part = parent.CreateChild(std::move(name), position, euler);
    part.Add<MeshRenderer>().mesh = mesh;
    return part;
}

/// Bare hands lift and carry; each tool has its own stroke.
void Animate(WorkerBot& robot, SceneObject& body, SceneObject& arms, ParticleSystem& dust,
             RockWorkerBotAnimationEvent& carrier) {
    auto& animator = body.Add<Animator>();
    // The clips call this long after the function has returned. It refers to the dust of the same
    // robot, which must live as long as the animator.
    const auto puff = [&dust] { dust.Play(); };
    // The times of events are fractions of the clip: in 2.2 seconds the rock is picked up at 0.44
    // and dropped at 1.76, after the body has turned by 110 degrees.
    animator.AddState(AnimationClip("rested", 2.2f)
                          .Loop()
                          .Turn(body.transform, {{}, {22, 0, 0}, {0, 20, 0}, {0, 110, 0}, {14, 110, 0}, {}})
                          .Turn(arms.transform, {{}, {25, 0, 0}, {-35, 0, 0}, {-35, 0, 0}, {20, 0, 0}, {}})
                          .At(0.2f, [&carrier] { carrier.PickUpRock(); })
                          .At(0.8f, [&carrier] { carrier.DropUpRock(); }));
    // Hides the carried rock for as long as a tool clip plays. A switch from "rested" between
    // picking up and dropping would skip the drop and leave the rock in the hand beside the tool.
    const auto withTool = [&carrier](const char* name, float seconds) {
        return AnimationClip(name, seconds).Loop().Drive([&carrier](float) { SetActive(carrier.RockPick, false); });
    };
    animator.AddState(withTool("swing", 0.7f)
                          .Turn(arms.transform, {{-20, 0, 0}, {-55, 0, 0}, {-60, 0, 0}, {35, 0, 0}, {-20, 0, 0}})
                          .Turn(body.transform, {{}, {-8, 0, 0}, {-8, 0, 0}, {14, 0, 0}, {}})
                          .At(0.72f, puff));
    animator.AddState(withTool("dig", 1)
                          .Turn(arms.transform, {{10, 0, 0}, {60, 0, 0}, {-15, 0, 0}, {10, 0, 0}})
                          .Turn(body.transform, {{}, {14, 0, 0}, {-6, 45, 0}, {}})
                          .At(0.35f, puff));
    animator.AddState(
        withTool("twist", 0.6f).Turn(arms.transform, {{15, 0, -35}, {15, 0, 35}, {15, 0, -35}}).At(0.5f, puff));
    animator.AddState(withTool("buzz", 0.24f)
                          .Turn(arms.transform, {{26, 0, 0}, {34, 0, 0}, {26, 0, 0}})
                          .Move(body.transform, {{}, {0, 0, 0.06f}, {}})
                          .At(0.5f, puff));
    robot.animator = animator;
    // Seven tools share four strokes. The names must match the states added above.
    robot.toolAnimations = {{ToolType::Hammer, "swing"}, {ToolType::PickAxe, "swing"}, {ToolType::Axe, "swing"},
                            {ToolType::Shovel, "dig"},   {ToolType::Spanner, "twist"}, {ToolType::Chisel, "buzz"},
                            {ToolType::ChainSaw, "buzz"}};
}

}  // namespace

Model RobotModel(Color paint) {
    // A single still model, so the raised arms are built in and `ArmsModel` is not used.
    Model robot = BodyModel(paint);
    robot.Rod({0.25f, 0.43f, 0}, {0.46f, 0.62f, 0.08f}, 0.05f, kStone, 6).Mirrored();
    robot.Ball(0.08f, kSnow, 6).At({0.48f, 0.66f, 0.08f}).Mirrored();
    return robot;
}

Model RobotEggModel() {
    Model egg;
    // The outline runs from bottom to top, and its radius of 0 at both ends closes the shell.
    egg.Lathe({{0, 0}, {0.24f, 0.07f}, {0.37f, 0.28f}, {0.36f, 0.52f}, {0.25f, 0.78f}, {0.12f, 0.9f}, {0, 0.93f}},
              kSnow, 12);
    egg.Torus(0.36f, 0.04f, kOrange, 12).At({0, 0.27f, 0});
    AddFace(egg, {0, 0.52f, 0.32f});
    AddAerial(egg, 0.92f);
    return egg;
}

RobotFactory::RobotFactory() : arms(ArmsModel().ToMesh()) {
    // `AddWorker` looks up its body here with `at`, which does not create a missing entry, so a
    // new worker type needs a line of its own.
    bodies = {{WorkerBotType::Rocks, BodyModel(kOrange).ToMesh()},
              {WorkerBotType::Trees, BodyModel(kTeal).ToMesh()},
              {WorkerBotType::ZebraCrossing, BodyModel(kSun).ToMesh()},
              {WorkerBotType::TrainBarrier, BodyModel(kOcean).ToMesh()}};
    for (const ToolType tool : kAllTools) tools[tool] = ToolModel(tool).ToMesh();
    Model stone;
    stone.Ball(0.17f, kStone, 5);
    rock = stone.ToMesh();
}

WorkerBot& RobotFactory::AddWorker(ARObsticles& obstacle, WorkerBotType type, Vec3 place, bool timed) const {
    // Read before the worker is appended below, so `BotIndex` equals its position in `WorkerBots`.
    // The name counts from 1: slot 0 ends in "Robot1".
    const int slot = static_cast<int>(obstacle.WorkerBots.size());
    SceneObject& object =
        obstacle.object().CreateChild(fmt::format("{}Robot{}", obstacle.object().name, slot + 1), place);
    object.SetActive(false);
    MakeTarget(object, "workerbot", 11, kHeight / 2);
    auto& robot = object.Add<WorkerBot>();
    robot.workerType = type;
    robot.mARObsticles = obstacle;
    robot.BotIndex = slot;
    obstacle.WorkerBots.emplace_back(object);

    SceneObject& figure = object.CreateChild("Figure");
    // `place` is measured from the obstacle, so the opposite direction faces it. It must not be
    // zero, which would give no direction. Only the figure turns; the root keeps its rotation.
    figure.transform.SetLocalRotation(Quat::LookRotation(-place));
    figure.transform.SetLocalScale(kOne * kHeight);
    SceneObject& body = AddPart(figure, "Body", bodies.at(type));
    SceneObject& limbs = AddPart(body, "Arms", arms, kShoulders);
    // All allowed tools are created now, in the same grip, and stored in the robot's slot for that
    // tool. `HandObject` must return a valid slot for each of them, because the result is written
    // through at once.
    for (const ToolType tool : robot.GetAllowedToolsForThisBot()) {
        SceneObject& held = AddPart(limbs, ToolWord(tool), tools.at(tool), kHands);
        held.transform.SetLocalRotation(Quat::Euler(40, 0, 0) * Quat::Euler(0, -60, 0));
        held.transform.SetLocalScale(kOne * 0.8f);
        *robot.HandObject(tool) = held;
    }
    // Every worker gets a carrier, because the clips refer to one, but only the rock workers get a
    // stone and a drop effect.
    auto& carrier = object.Add<RockWorkerBotAnimationEvent>();
    if (type == WorkerBotType::Rocks) {
        carrier.RockPick = AddPart(limbs, "Rock", rock, kHands + Vec3{0, 0.1f, 0.08f});
        carrier.RockPick->SetActive(false);
        carrier.RockDropFX = AddPuff(figure, kSand, {0.45f, 0.1f, -0.15f});
        carrier.RockDropFX->transform().SetLocalScale(kOne * 0.4f);
    }
    ParticleSystem& dust = AddPuff(figure, kCream, {0, 0.2f, 0.85f});
    dust.burst = 4;
    dust.transform().SetLocalScale(kOne * 0.45f);
    Animate(robot, body, limbs, dust, carrier);
    AddBlobShadow(object, 7, kUp * 0.3f);

    // Without a timer `timerFillImage` stays unset.
    if (timed) {
        SceneObject& sign = AddBillboard(object, "Timer", kUp * (kHeight + 12), {64, 64}, 11);
        robot.timerFillImage = AddDial(sign, "Dial", "", Stretched(), kLime);
    }
    return robot;
}

}  // namespace tk::scenes
