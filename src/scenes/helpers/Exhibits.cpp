/*
 * Builds the fair's stalls, each from simple shapes with helper components attached and wired
 * together by events. Every stall is laid out around its own origin, so the caller decides where
 * it stands. Chains of events do the work: a trigger zone, a timer or an outside button fires, and
 * a handler shows, hides, moves or sounds something. Components that must act while a piece is
 * switched off sit on the stall, which stays active, and not on that piece. The sounds need an
 * AudioManager by the time they are played.
 */
#include "scenes/helpers/Exhibits.h"

#include "minigames/shell/DelayedEvent.h"
#include "minigames/shell/RotateFromDefaultAdvanced.h"
#include "platform/motion/Spline.h"
#include "platform/physics/Collider.h"
#include "platform/render/Font.h"
#include "race/helpers/AudioManager.h"
#include "race/helpers/Decorations.h"
#include "race/helpers/Delays.h"
#include "race/helpers/DissolveLevelAnimator.h"
#include "race/helpers/EventRelays.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Model.h"
#include "scenes/look/Palette.h"

namespace tk::scenes {

using namespace palette;
using namespace race;

namespace {

constexpr float kLoopRadius = 1.9f;

// Looks up the AudioManager when the event fires and not when the stall is built, so the manager
// may be created later. The name is copied into the handler.
auto Sounding(std::string name) {
    return [name] { AudioManager::instance->PlaySound(name); };
}

// Copies the reference and the flag, so the handler can be kept after the calling function has
// returned.
auto Showing(Ref<SceneObject> object, bool shown) {
    return [=] { SetActive(object, shown); };
}

// Returns the object and not the collider, so that callers can put the component that listens for
// the trigger on the same object.
SceneObject& AddZone(SceneObject& parent, Vec3 position, Vec3 size) {
    auto& zone = parent.CreateChild("Zone", position).Add<BoxCollider>();
    zone.isTrigger = true;
    zone.size = size;
    return zone.object();
}

Model Truck() {
    Model truck;
    truck.Box({0.7f, 0.6f, 0.8f}, kSun, 0.08f).At({0, 0.52f, -0.22f});
    truck.Box({0.66f, 0.52f, 0.5f}, kTomato, 0.1f).At({0, 0.46f, 0.42f});
    // The panes are 0.68 wide against the cab's 0.66 and reach 0.01 further forward, so they show
    // on its surface instead of coinciding with it.
    truck.Box({0.68f, 0.2f, 0.36f}, kSky, 0.04f).At({0, 0.56f, 0.5f});
    for (const float z : {-0.35f, 0.42f})
        truck.Cylinder(0.17f, 0.14f, kInk).Turned({0, 0, 90}).At({0.33f, 0.17f, z}).Mirrored();
    return truck;
}

Model GateHalf() {
    Model half;
    // The middle slat is exactly 0.0f, which makes the test for equality with 0 reliable.
    for (const float x : {-0.22f, 0.0f, 0.22f})
        half.Box({0.16f, 0.9f, 0.08f}, x == 0 ? kSnow : kTomato, 0.04f).At({x, 0.5f, 0});
    half.Box({0.62f, 0.12f, 0.12f}, kSnow).At({0, 0.6f, 0});
    return half;
}

Model Chick() {
    Model chick;
    // The top coil is centred at 0.36 and the body begins at 0.38, so the chick sits on its
    // spring.
    for (int coil = 0; coil < 4; ++coil) chick.Torus(0.14f, 0.05f, kStone, 10).At({0, coil * 0.12f, 0});
    chick.Ball(0.34f, kSun).At({0, 0.72f, 0});
    chick.Ball(0.045f, kInk, 6).At({0.12f, 0.84f, -0.29f}).Mirrored();
    chick.Cone(0.08f, 0, 0.18f, kOrange, 6).Turned({-90, 0, 0}).At({0, 0.74f, -0.4f});
    chick.Ball(0.16f, kSun, 8).Scaled({1.2f, 0.5f, 0.8f}).Turned({0, 0, 35}).At({0.38f, 0.76f, 0}).Mirrored();
    return chick;
}

/// The pictures side by side on white, in one texture.
TexturePtr PictureStrip(std::span<const std::string_view> icons) {
    // A picture must be no larger than 144 pixels either way, since the margin of 16 is added to
    // it. A wider one would run into the next cell, or past the end of the strip.
    constexpr int kCell = 160, kMargin = 16;
    auto strip = std::make_shared<Texture>(kCell * icons.size(), kCell, ToColor32(kSnow));
    for (int cell = 0; cell < std::ssize(icons); ++cell) {
        const TexturePtr icon = Emoji(icons[cell]).texture;
        for (int y = 0; y < icon->Height(); ++y) {
            for (int x = 0; x < icon->Width(); ++x) {
                // Lays the pixel over white by its own alpha: at 0.25 the result is a quarter ink
                // and three quarters white. The ink's alpha is set to 1 first so that the strip
                // comes out opaque.
                const Color ink = ToColor(icon->GetPixel(x, y));
                strip->SetPixel(cell * kCell + kMargin + x, kMargin + y,
                                ToColor32(Lerp(kSnow, ink.WithAlpha(1), ink.a)));
            }
        }
    }
    return strip;
}

}  // namespace

void AddWindmill(SceneObject& stall) {
    Model tower, sails;
    tower.Cone(0.8f, 0.5f, 2.2f, kCream).At({0, 1.1f, 0});
    tower.Cone(0.7f, 0, 0.8f, kTomato).At({0, 2.6f, 0});
    tower.Box({0.4f, 0.7f, 0.2f}, kWood, 0.08f).At({0, 0.35f, -0.7f});
    sails.Ball(0.16f, kWood, 8);
    for (int i = 0; i < 4; ++i) {
        // Moved away from the hub first, then turned about it, so the four sails stand 90 degrees
        // apart. The shift of 0.13 sets each one to the side of its arm.
        sails.Box({0.36f, 1, 0.04f}, i % 2 ? kOcean : kPink, 0.02f).At({0.13f, 0.7f, 0}).Turned({0, 0, 90.0f * i});
    }
    Show(stall, tower);
    AddModel(stall, "Sails", sails, {0, 2.05f, -0.8f}).Add<FinsRotation>().rotation = -1;
}

void AddTruckAndGate(SceneObject& stall) {
    Model road;
    // Two points at the same height make a flat ring, from 1.35 to 2.45 out, with the truck's path
    // along its middle.
    road.Lathe({{kLoopRadius + 0.55f, 0.02f}, {kLoopRadius - 0.55f, 0.02f}}, kSlate, 32);
    Show(stall, road);
    std::vector<Vec3> loop;
    // Twelve points, from -x by way of +z to +x and back by -z. The first is not repeated at the
    // end, because the spline is told to close itself.
    for (float turn = 0; turn < 360; turn += 30) loop.push_back(Quat::Euler(0, turn, 0) * -kRight * kLoopRadius);

    SceneObject& truck = AddModel(stall, "Truck", Truck(), loop[0]);
    truck.tag = "truck";
    truck.Add<SphereCollider>();
    AddBlobShadow(truck, 0.6f, kUp * 0.02f);
    auto& drive = truck.Add<SplineAnimator>();
    drive.container = stall.Add<SplineContainer>();
    drive.container->spline = Spline(loop, true);
    drive.duration = 7;
    drive.loop = true;
    auto& setOff = truck.Add<minigames::DelayedEvent>();
    setOff.delay = 1;
    setOff.onTimerFinished.Add(drive, &SplineAnimator::Play);

    auto& gate = stall.Add<SeparatorMove>();
    // Each half is 0.62 wide, so offsets of 0.31 make the two meet exactly on the truck's path.
    gate.leftSeparator = AddModel(stall, "LeftGate", GateHalf(), {kLoopRadius - 0.31f, 0, 0}).transform;
    gate.rightSeparator = AddModel(stall, "RightGate", GateHalf(), {kLoopRadius + 0.31f, 0, 0}).transform;
    gate.pushDistance = 0.6f;
    // The truck starts at -x and the gate is at +x, half a lap on. The zone at +z opens it a
    // quarter lap ahead, and the one at -z closes it a quarter lap after.
    for (const bool opens : {true, false}) {
        auto& relay = AddZone(stall, {0.3f, 0.3f, opens ? kLoopRadius : -kLoopRadius}, kOne).Add<OnTriggerEnterEvent>();
        relay.OnTriggerEnter_Evnet.Add(gate, [&gate, opens] { gate.PushSeparators(opens); });
    }
}

void AddBobbingToys(SceneObject& stall) {
    Model nest, egg, star;
    nest.Torus(0.38f, 0.25f, kWood).At({-0.55f, 0.12f, 0});
    egg.Ball(0.32f, kCream).Scaled({1, 1.3f, 1});
    egg.Torus(0.3f, 0.1f, kPink);
    egg.Ball(0.04f, kInk, 6).At({0.1f, 0.18f, -0.27f}).Mirrored();
    star.Extrusion(StarOutline(0.45f, 0.22f), 0.16f, kSun);
    Show(stall, nest);
    auto& hop = AddModel(stall, "Egglet", egg, {-0.55f, 0.8f, 0}).Add<Egglets_Jump>();
    hop.amplitude = 0.3f;
    hop.frequency = 4;

    SceneObject& floater = stall.CreateChild("Floater", {0.55f, 1, 0});
    floater.transform.SetLocalScale(kOne * 1.15f);
    auto& spin = floater.Add<RotationObject>();
    spin.amplitude = 0.3f;
    spin.particle = AddModel(floater, "Star", star);
    AddTwinkle(floater, kSnow).object().Add<ParticleScaling>();
    // Laid on the stall and not on the floater, so the shadow stays on the ground while the star
    // bobs.
    AddBlobShadow(stall, 0.35f, {0.55f, 0, 0});
}

void AddPictureBlocks(SceneObject& stall) {
    constexpr std::string_view kIcons[] = {"🍎", "🚗", "🐟"};
    const MaterialPtr shared = LitMaterial(kSnow, PictureStrip(kIcons));
    // The number of cells must match the strip, and each block's index must stay below it. All
    // three blocks share one material; only the index decides which picture a block shows.
    shared->textureCells = std::size(kIcons);
    Model block;
    block.Box(kOne * 0.7f, kSnow, 0.04f);
    // Blocks 0.7 wide stand 0.76 apart, and the third is at 0.7 + 0.35 = 1.05, so it rests on
    // both.
    const Vec3 places[] = {{-0.38f, 0.35f, 0}, {0.38f, 0.35f, 0}, {0, 1.05f, 0}};
    for (int i = 0; i < std::ssize(places); ++i) {
        MeshRenderer& renderer = Show(stall.CreateChild("Block", places[i]), block);
        renderer.material = shared;
        renderer.object().Add<TextureArrayIndex>().index = i;
    }
    AddBlobShadow(stall, 0.8f);
}

void AddDrummingHands(SceneObject& stall) {
    Model drum, bulb;
    drum.Cylinder(0.45f, 0.5f, kTomato, 16).At({0, 0.25f, 0});
    drum.Cylinder(0.48f, 0.1f, kCream, 16).At({0, 0.52f, 0});
    drum.Cone(0.18f, 0.1f, 0.6f, kWood, 8).At({1, 0.3f, 0}).Mirrored();
    bulb.Ball(0.15f, kSun, 10);
    Show(stall, drum);
    // The zone spans heights 0.45 to 0.75, just over the drum. A hand swung down ends near 0.71
    // and about 0.19 from the middle, well inside it.
    auto& controller = AddZone(stall, {0, 0.6f, 0}, {0.9f, 0.3f, 0.9f}).Add<HandController>();
    for (const float side : {-1.0f, 1.0f}) {
        Model arm;
        arm.Rod({}, {0, 0.7f, 0}, 0.07f, side < 0 ? kOcean : kGrape);
        arm.Ball(0.2f, kSnow, 10).Scaled({0.6f, 1.1f, 1}).At({0, 0.82f, 0});
        SceneObject& swinger = AddModel(stall, "Arm", arm, {side, 0.6f, 0});
        // The swinger's origin is the shoulder. The collider and the tag go on a child at the end
        // of the arm, so the zone meets the hand alone.
        SceneObject& hand = swinger.CreateChild("Hand", {0, 0.82f, 0});
        hand.tag = side < 0 ? "left" : "right";
        hand.Add<SphereCollider>().radius = 0.2f;
        auto& swing = swinger.Add<minigames::RotateFromDefaultAdvanced>();
        // The sign turns both arms inward: the left one by -82 degrees towards +x, the right one
        // by 82 towards -x.
        swing.rotationOffsetEuler = {0, 0, 82 * side};
        swing.yoyoLoop = true;
        // The right arm sets off one swing later than the left, so the two take turns.
        swing.startDelay = side < 0 ? 0 : swing.duration;

        SceneObject& lamp = AddModel(stall, "Lamp", bulb, {0.22f * side, 0.25f, -0.42f});
        lamp.SetActive(false);
        (side < 0 ? controller.OnTriggerStayLeftEvent : controller.OnTriggerStayRightEvent).Add(Showing(lamp, true));
        // The exit event is not split by hand, so either hand leaving puts out both lamps. A hand
        // that is still over the drum lights its own again through the stay event.
        controller.OnTriggerExitEvent.Add(Showing(lamp, false));
        controller.OnDisableEvent.Add(Showing(lamp, false));
    }
}

void AddMeltingWall(SceneObject& stall, SceneEvent& trigger) {
    Model bricks;
    for (int row = 0; row < 4; ++row) {
        // Each row has one brick fewer and is shifted by half a brick. Row 0 runs from -0.99 to
        // 0.99, and the single brick of row 3 is at 0.66 * (0 + 1.5 - 1.5) = 0.
        for (int i = 0; i < 4 - row; ++i) {
            bricks.Box({0.62f, 0.48f, 0.5f}, (i + row) % 2 ? kOrange : kTomato, 0.06f)
                .At({0.66f * (i + row / 2.0f - 1.5f), 0.25f + 0.5f * row, 0});
        }
    }
    MeshRenderer& wall = Show(stall.CreateChild("Wall"), bricks);
    auto& dissolve = stall.Add<DissolveLevelAnimator>();
    dissolve.targetRenderers = {wall};
    trigger.Add(dissolve, &DissolveLevelAnimator::PlayToFull);
    trigger.Add(Sounding("whoosh"));

    // Switching the wall off starts this timer, which brings it back, and its return plays the
    // dissolve down to 0. The timer sits on the stall because the wall is inactive while it waits.
    auto& comeBack = stall.Add<ActiveAfterTime>();
    comeBack.targetObject = wall.object();
    wall.object().Add<OnDisableEvent>().OnDisable_Evnet.Add(comeBack, &ActiveAfterTime::Active);
    wall.object().Add<OnActiveEvent>().OnActive_Evnet.Add(dissolve, [&dissolve] { dissolve.PlayTo(0, 1); });
}

void AddSurpriseBox(SceneObject& stall, SceneEvent& trigger) {
    Model box;
    box.Box({0.85f, 0.75f, 0.85f}, kGrape, 0.06f).At({0, 0.38f, 0});
    // The ribbons are 0.02 larger than the box in height and along their length, so they stand out
    // from its faces.
    box.Box({0.18f, 0.77f, 0.87f}, kSun).At({0, 0.38f, 0});
    box.Box({0.87f, 0.77f, 0.18f}, kSun).At({0, 0.38f, 0});
    Show(stall, box);
    SceneObject& chick = AddModel(stall, "Chick", Chick(), {0, 0.8f, 0});
    // Switched off before the relay is added, so that building the stall sets off neither the pop
    // nor the puff.
    chick.SetActive(false);
    chick.Add<DisableAfterTime>().DisableTime = 2;
    auto& relay = chick.Add<GameEvent>();
    relay.OnEnableEvent.Add(Sounding("pop"));
    relay.OnEnableEvent.Add(AddSparkles(stall, kSun, kUp), &ParticleSystem::Play);
    // The puff belongs to the stall, so it can still play once the chick itself is inactive.
    relay.OnDisableEvent.Add(AddPuff(stall, kSnow, kUp), &ParticleSystem::Play);

    auto& spring = stall.Add<ActiveAfterTime>();
    spring.targetObject = chick;
    spring.activateAfterTime = 0.5f;
    trigger.Add(spring, &ActiveAfterTime::Active);
}

}  // namespace tk::scenes
