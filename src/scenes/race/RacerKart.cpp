/*
 * Puts together the racer's kart from two siblings under one root: a sphere that carries the
 * physics, progress and sounds, and a tagged object with the controller, a trigger and all that is
 * seen. The controller gets the sphere and the nodes of the model, while Moving, on the sphere,
 * gets the effects of zones and knocks. AddRacerKart sets the order: bodies first, then the model,
 * then the RacerKart that gathers them, and the effects last, since they are wired through it.
 * Meshes are listed for blinking in a separate call, once other builders have added theirs.
 */
#include "scenes/race/RacerKart.h"

#include "platform/motion/Spline.h"
#include "platform/physics/Physics.h"
#include "platform/render/Font.h"
#include "race/kart/KartPresence.h"
#include "race/track/DriverAids.h"
#include "race/track/Ranking.h"
#include "race/track/TrackCameras.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Outdoors.h"
#include "scenes/look/Palette.h"
#include "scenes/race/KartModels.h"
#include "scenes/race/MascotAnimations.h"

namespace tk::scenes {
namespace {

using namespace palette;

constexpr float kDriverScale = 1.45f;
constexpr Vec3 kExhaust{0.3f, 0.64f, -2.05f};

// Mirrors a point across the middle of the kart, so that a pair needs only one constant: the
// exhaust at x 0.3 gives its twin at -0.3.
Vec3 Left(Vec3 right) { return {-right.x, right.y, right.z}; }

/// Hums with the speed, and gives every zone and knock its sound. Sits on the sphere.
class KartSounds : public Component {
public:
    Ref<RigidBody> body;

private:
    void Start() override {
        // Update uses this source, so it relies on Start having run before it.
        engine = object().Add<AudioSource>();
        engine->loop = true;
        engine->Play(AudioClip::Load("sounds/engine"));
    }
    void Update() override {
        // At 25 units a second the pace is 25 / 35, or 0.71, which gives a pitch of about 1.27 and
        // a volume of about 0.19. From 35 upwards both stay at their highest.
        const float pace = Clamp01(Length(body->velocity) / 35);
        engine->pitch = 0.7f + 0.8f * pace;
        engine->volume = 0.08f + 0.16f * pace;
    }
    // Zones are triggers and walls are solid, so both kinds of contact lead to the same table.
    void OnTriggerEnter(Collider& other) override { Answer(other); }
    void OnCollisionEnter(const Collision& collision) override { Answer(collision.other); }

    static void Answer(const Collider& met) {
        // Pairs of tag and sound. Whatever has none of these tags is met in silence.
        constexpr std::pair<const char*, const char*> kSounds[] = {
            {"fast", "boost"},        {"ramp", "whoosh"},       {"rampBig", "whoosh"},    {"slow", "wrong"},
            {"fuel", "pickup"},       {"tunnelroad", "splash"}, {"colorChange", "chime"}, {"wall", "bump"},
            {"leftCollider", "bump"}, {"rightCollider", "bump"}};
        for (const auto& [tag, sound] : kSounds) {
            // Played apart from the engine's source, so the hum goes on underneath.
            if (met.HasTag(tag)) PlayClip(AudioClip::Load(fmt::format("sounds/{}", sound)), 0.6f);
        }
    }

    Ref<AudioSource> engine;
};

/// The sphere itself slides freely. This gives it tyres, so that the kart goes where a child points it.
class TyreGrip : public Component {
public:
    float grip = 3;  ///< share of the sideways speed that is lost in a second
    Ref<race::KartController> kart;

private:
    void FixedUpdate() override {
        // Only the part of the speed along the kart's right is braked; forward speed and falling
        // are left alone. Sliding sideways at 4 with a grip of 3 gives 12 units a second squared
        // the other way, which fades as the slide does. Acceleration mode keeps this the same for
        // a body of any mass.
        const Vec3 sideways = kart->transform().Right();
        kart->sphere->AddForce(sideways * (-grip * Dot(kart->sphere->velocity, sideways)), ForceMode::Acceleration);
    }
};

/// Keeps its object on the ground below the kart, also during a jump.
class GroundShadow : public Component {
    // Runs late, so that the kart has already moved in this frame and the shadow does not trail
    // behind.
    void LateUpdate() override {
        const Transform& kart = *transform().Parent();
        // The ray starts one unit above the kart, so that it does not begin below the road, and
        // meets nothing but ground. With no ground within 30 units the shadow keeps its last pose
        // relative to the kart.
        const auto ground = Raycast({kart.Position() + kUp, -kUp}, 30, MaskOf("ground"));
        if (ground)
            transform().SetPose({ground->point + kUp * 0.14f, Quat::FromTo(kUp, ground->normal) * kart.Rotation()});
    }
};

/// Streams backwards, and stays with the kart.
ParticleSystem& AddJet(SceneObject& parent, const char* name, Vec3 place, Sprite sprite, float rate) {
    // The common base for sparks, flames, exhaust, wind and smoke. Callers overwrite what differs,
    // so a change here reaches each value they leave alone.
    auto& jet = parent.CreateChild(name, place, {-78, 0, 0}).Add<ParticleSystem>();
    jet.sprite = std::move(sprite);
    jet.followsObject = true;
    // No burst, only a rate: a steady stream for as long as it plays.
    jet.burst = 0;
    jet.rate = rate;
    jet.spread = 12;
    jet.speed = {4, 6};
    jet.lifetime = {0.2f, 0.35f};
    return jet;
}

ParticleSystem& KeepOn(ParticleSystem& effect, bool shown) {
    // Plays whenever its object is shown, so such an effect is switched by showing and hiding the
    // object.
    effect.loop = effect.playOnAwake = true;
    effect.object().SetActive(shown);
    return effect;
}

ParticleSystem& AddBurst(SceneObject& chassis, Sprite sprite, Color color, Vec3 place, float scale) {
    // Starts from the shared sparkles and changes them into one puff of 9 that moves with the
    // kart. Callers may turn it into a steady effect afterwards.
    ParticleSystem& burst = AddSparkles(chassis, color, place);
    burst.sprite = std::move(sprite);
    burst.followsObject = true;
    burst.burst = 9;
    burst.transform().SetLocalScale(kOne * scale);
    return burst;
}

void AddDrivingEffects(RacerKart& kart) {
    race::KartController& controller = kart.controller;
    SceneObject &sparks = kart.chassis.CreateChild("WheelSparks"), &flashes = kart.chassis.CreateChild("Flashes");
    // Left comes before right under both parents. The controller receives only the parents, so it
    // reaches the effects through their children.
    for (const Vec3 wheel : {Left(kBackWheel), kBackWheel}) {
        const Vec3 road{wheel.x, 0.2f, wheel.z - 0.4f};
        ParticleSystem& spark = AddJet(sparks.CreateChild("Side"), "Sparks", road, StarSprite(), 50);
        spark.loop = true;
        spark.spread = 40;
        spark.size = {0.35f, 0.6f};
        AddBurst(flashes, StarSprite(), kSnow, road, 1.3f);
    }
    controller.wheelParticles = sparks.transform;
    controller.flashParticles = flashes.transform;
    controller.turboColors = {kSky, kOrange, kPink};

    // Left pipe first, so that equal places in the four lists below mean the same side.
    for (const Vec3 pipe : {Left(kExhaust), kExhaust}) {
        ParticleSystem& flame = AddJet(kart.chassis, "Flame", pipe, DotSprite(), 70);
        flame.duration = 1;
        flame.size = {0.45f, 0.75f};
        flame.tints = {kSun, kOrange, kTomato};
        controller.TurboFlamesFX.emplace_back(flame);

        ParticleSystem& smoke = KeepOn(AddJet(kart.chassis, "Exhaust", pipe, DotSprite(), 12), false);
        smoke.startColor = kSnow.WithAlpha(0.55f);
        smoke.endScale = 2;
        // The same smoke goes to both: the controller holds the particle system and Moving holds
        // its object.
        controller.smoke.emplace_back(smoke);
        kart.moving.smoke.emplace_back(smoke.object());

        ParticleSystem& bubbles = KeepOn(AddJet(kart.chassis, "ExhaustBubbles", pipe, BubbleSprite(), 14), false);
        // Negative gravity makes the bubbles rise.
        bubbles.gravity = -14;
        bubbles.lifetime = {0.4f, 0.6f};
        bubbles.endScale = 2;
        kart.moving.BubbleExhausteFx.emplace_back(bubbles.object());
    }

    // Starts 14 units ahead and streams back past the racer: at 40 to 50 units a second for 0.4 to
    // 0.45 seconds, a streak covers 16 to 22.5 units.
    ParticleSystem& wind = KeepOn(AddJet(kart.chassis, "Wind", {0, 2, 14}, DotSprite(), 26), false);
    wind.startColor = kSnow.WithAlpha(0.6f);
    wind.area = {8, 2, 3};
    wind.speed = {40, 50};
    wind.lifetime = {0.4f, 0.45f};
    wind.size = {0.1f, 0.18f};
    controller.WindFX = wind;
}

void AddZoneEffects(RacerKart& kart) {
    constexpr Vec3 kAboveHead{0, 3, -0.35f};
    race::Moving& moving = kart.moving;
    moving.BoostFX = AddBurst(kart.chassis, StarSprite(), kOrange, {0, 1, -1}, 1.8f);
    moving.HitFx = AddBurst(kart.chassis, DotSprite(), kCream, {0, 0.8f, 1}, 2);
    moving.LightingFx = AddBurst(kart.chassis, Emoji("⚡"), kSnow, kAboveHead, 2.6f);

    moving.refillFx = AddBurst(kart.chassis, Emoji("💚"), kSnow, {0, 1.5f, 0}, 2);
    // Refilling takes time, so hearts flow at a steady rate instead of in one burst.
    moving.refillFx->burst = 0;
    moving.refillFx->rate = 25;

    ParticleSystem& stars = AddBurst(kart.chassis, StarSprite(), kSun, kAboveHead, 1.3f);
    stars.burst = 6;
    stars.area = {0.6f, 0, 0.6f};
    // The stars themselves hardly move. They follow their object, and its spin of one turn in 0.8
    // seconds carries them round above the head.
    stars.speed = {0, 0.2f};
    stars.gravity = 0;
    stars.lifetime = {1, 1.2f};
    stars.endScale = 1;
    stars.object().Add<Animator>().AddState(AnimationClip("circle", 0.8f).Loop().Spin(stars.transform(), {0, 360, 0}));
    moving.StunnedCirclingStars = stars;

    ParticleSystem& thinking = AddBurst(kart.chassis, Emoji("❔"), kSnow, {1.1f, 2.3f, -0.35f}, 1.6f);
    thinking.loop = true;
    thinking.burst = 1;
    thinking.rate = 1.3f;
    thinking.spread = 20;
    // No spin, so that the question marks stay upright and readable.
    thinking.spin = {};
    thinking.gravity = 0;
    thinking.speed = {1, 1.3f};
    thinking.size = {0.4f, 0.45f};
    thinking.endScale = 1;
    moving.Thinking = thinking;

    ParticleSystem& bubbles = AddTwinkle(kart.chassis, kSnow, {0, 3, 42});
    bubbles.sprite = BubbleSprite();
    // Left in the world, so that the kart drives into them. At 25 units a second it covers the 42
    // units in about 1.7 seconds, within the 1.4 to 1.8 that a bubble lives.
    bubbles.followsObject = false;
    bubbles.area = {16, 3, 10};
    bubbles.rate = 22;
    bubbles.speed = {2, 4};
    bubbles.lifetime = {1.4f, 1.8f};
    bubbles.size = {0.5f, 1.1f};
    bubbles.endScale = 1;
    moving.BubbleFx = KeepOn(bubbles, false).object();
}

ParticleSystem& AddBrokenSmoke(SceneObject& chassis) {
    ParticleSystem& smoke = AddJet(chassis, "BrokenSmoke", {-0.55f, 1, -1.4f}, DotSprite(), 11);
    smoke.loop = true;
    // Replaces the nearly level tilt from AddJet, so that the smoke also rises, leaning to one
    // side.
    smoke.transform().SetLocalEuler({-45, 0, 30});
    smoke.startColor = kInk.WithAlpha(0.45f);
    smoke.speed = {2.4f, 3.2f};
    smoke.lifetime = {0.5f, 0.7f};
    smoke.endScale = 3.5f;
    return smoke;
}

Animator& AddRattle(SceneObject& kart, SceneObject& chassis) {
    auto& rattle = kart.Add<Animator>();
    // The state of an unbroken kart. It has no motion and is the other end of the switch below.
    rattle.AddState(AnimationClip("sound").Loop());
    // Begins and ends at rest, so the loop has no jerk. It turns the chassis and not the nodes
    // above it, which belong to the controller.
    rattle.AddState(AnimationClip("broken", 0.45f)
                        .Loop()
                        .Turn(chassis.transform, {{}, {0.8f, 0, 1.6f}, {}, {-0.6f, 0, -1.2f}, {}}));
    rattle.AddSwitch("isBroken", "sound", "broken");
    return rattle;
}

RigidBody& AddSphere(SceneObject& root) {
    SceneObject& sphere = root.CreateChild("Sphere");
    auto& body = sphere.Add<RigidBody>();
    // The sphere must not roll: with no friction either, it slides, and TyreGrip alone decides how
    // much it drifts sideways.
    body.freezeRotation = true;
    body.drag = 2;  // so the track's acceleration of 50 makes 25 units a second
    auto& collider = sphere.Add<SphereCollider>();
    collider.radius = kKartRadius;
    collider.friction = 0;
    sphere.Add<race::ChildMode>();
    // This and PlayerProgress are later fetched from the object that carries Moving, so they must
    // stay on the sphere.
    sphere.Add<race::DrivingAssist>();
    sphere.Add<race::PlayerProgress>();
    sphere.Add<KartSounds>().body = body;
    return body;
}

race::KartController& AddController(SceneObject& root) {
    SceneObject& kart = root.CreateChild("Kart");
    // Triggers that look for the tag "kart" answer to this object and its own trigger, not to the
    // untagged sphere.
    kart.tag = "kart";
    auto& reach = kart.Add<SphereCollider>();
    reach.isTrigger = true;
    reach.radius = 1.8f;
    kart.Add<NetworkView>();
    kart.Add<race::KartTransformSync>();
    auto& endRide = kart.Add<SplineAnimator>();
    endRide.duration = 2.5f;

    auto& controller = kart.Add<race::KartController>();
    controller.SetEnabled(false);
    // Gentle enough for small hands: full lock at 20 degrees of tilt, and a drift only close to it.
    controller.tiltSensitivity = 1.5f;
    controller.tiltDeadZone = 0.1f;
    controller.steering = 8;
    controller.driftStartThreshold = 0.8f;
    controller.gravity = 25;
    controller.wheelRadius = 3 * kWheelRadius;  // slower than true, or the spokes would seem to stand still
    controller.layerMask = MaskOf("ground");
    return controller;
}

FollowCamera& AddFollowCamera(SceneObject& parent, SceneObject& kart) {
    // Hangs beside the kart and not under it, so the kart's turns and bumps reach it only through
    // the target it follows.
    SceneObject& object = parent.CreateChild("FollowCamera");
    object.tag = "MainCamera";
    auto& lens = object.Add<Camera>();
    lens.depth = -1;
    lens.nearClip = 1;
    FrameLikeTheDisplay(lens);
    auto& camera = object.Add<FollowCamera>();
    // The target is 2.2 above the kart and the camera another 1.4 above that, so it looks from a
    // height of 3.6, 11.5 units behind.
    camera.follow = kart.CreateChild("CameraTarget", {0, 2.2f, 0}).transform;
    camera.followOffset = {0, 1.4f, -11.5f};
    camera.aimOffset = {0, -1.4f, 6};
    object.Add<ImpulseSource>();
    kart.Add<race::CameraManager>().vcam = camera;
    return camera;
}

Mascot AddSeatedMascot(SceneObject& chassis) {
    const Mascot mascot = AddMascot(chassis, kSeat);
    mascot.root.transform.SetLocalScale(kOne * kDriverScale);
    return mascot;
}

}  // namespace

SceneObject& AddKartWheel(SceneObject& chassis, Vec3 place, const Model& wheel) {
    SceneObject& mount = chassis.CreateChild("WheelMount", place);
    // Makes the wheel's own y axis the axle. The fixed turn is on the mount, so the wheel's local
    // rotation is free for spinning and steering.
    mount.transform.SetLocalRotation(Quat::LookRotation(kUp, kRight));
    return AddModel(mount, "Wheel", wheel);
}

RacerKart AddRacerKart(SceneObject& parent) {
    SceneObject& root = parent.CreateChild("LocalKart");
    race::KartController& controller = AddController(root);
    RigidBody& sphere = AddSphere(root);
    SceneObject& normal = controller.object().CreateChild("KartNormal");
    // The kart's origin is at the height of the sphere's centre, so the pivot goes down by the
    // radius to put y = 0 on the road.
    SceneObject& model = normal.CreateChild("Pivot", -kUp * kKartRadius).CreateChild("KartModel", {}, {0, 90, 0});
    // Undoes the quarter turn of KartModel, so that parts on the chassis are placed with +z ahead.
    SceneObject& chassis = model.CreateChild("Chassis", {}, {0, -90, 0});
    controller.sphere = sphere;
    sphere.object().Add<TyreGrip>().kart = controller;
    controller.kartNormal = normal.transform;
    controller.kartModel = model.transform;

    AddModel(chassis, "Frame", KartFrameModel());
    AddModel(chassis, "Wing", KartWingModel(kTomato));
    AddModel(chassis, "Bumper", KartBumperModel(kTomato));
    const Model wheel = KartWheelModel(kSun);
    controller.frontLeftWheel = AddKartWheel(chassis, Left(kFrontWheel), wheel).transform;
    controller.frontRightWheel = AddKartWheel(chassis, kFrontWheel, wheel).transform;
    controller.backLeftWheel = AddKartWheel(chassis, Left(kBackWheel), wheel).transform;
    controller.backRightWheel = AddKartWheel(chassis, kBackWheel, wheel).transform;
    // Hangs on the model and not on the chassis, so its place is turned by -90 degrees from
    // chassis space into model space.
    controller.steeringWheel =
        AddModel(model, "SteeringWheel", SteeringWheelModel(), Quat::Euler(0, -90, 0) * kSteeringWheel, {-25, 90, 0})
            .transform;
    // Must be a direct child of the kart, because GroundShadow casts its ray from its parent.
    SceneObject& shadow = controller.object().CreateChild("GroundShadow");
    shadow.Add<GroundShadow>();
    AddBlobShadow(shadow, 1.7f).transform.SetLocalScale({1, 1.3f, 1});

    const Mascot landing = AddSeatedMascot(chassis);
    AnimateLanding(landing);
    // The fields are filled from top to bottom, so Moving joins the sphere first and the camera is
    // made last.
    RacerKart kart{root,
                   controller,
                   sphere.object().Add<race::Moving>(),
                   chassis,
                   Show(chassis.CreateChild("Shell"), KartShellModel(kSnow)),
                   AddRattle(controller.object(), chassis),
                   AddBrokenSmoke(chassis),
                   AddSeatedMascot(chassis),
                   landing.root,
                   AddFollowCamera(parent, controller.object())};
    controller.vcam = kart.camera;
    // AnimateDriver makes the animator that Moving also gets below, so this line has to come
    // before that one.
    controller.Player = AnimateDriver(kart.driver);
    controller.Tail = AnimateTail(kart.driver);
    kart.moving.kart = controller;
    kart.moving.kartAnimator = controller.Player;
    kart.moving.kartParticles = {shadow};
    AddDrivingEffects(kart);
    AddZoneEffects(kart);
    return kart;
}

void LetKartBlink(const RacerKart& kart) {
    // Hidden objects must be included, since the kart hangs under racerView, which is hidden while
    // the scene is built. Meshes of the driver go to the skins and all others, the landing
    // mascot's too, to the kart. A second call would list each mesh twice.
    for (MeshRenderer* mesh : kart.root.GetAllInChildren<MeshRenderer>(Inactive::Include)) {
        (mesh->object().IsWithin(kart.driver.root) ? kart.moving.skins : kart.moving.kartMeshes).emplace_back(mesh);
    }
}

}  // namespace tk::scenes
