/*
 * Sets up the basketball game: the hoop with its colliders and scoring triggers, three balls and
 * the tuning of the swipe. What is seen and what is solid are built separately from the same size
 * constants, so a change to a constant moves both. A ball falling through the net enters the top
 * trigger and then the bottom one, and HoopScoreTwoTriggers is told of each through its own relay.
 * BuildBasketball hands the Hoop function to the placer and does not call it itself.
 */
#include "scenes/look/Effects.h"
#include "scenes/look/Mascot.h"
#include "scenes/look/Ui.h"
#include "scenes/throwing/ThrowingRoom.h"
#include "scenes/throwing/ThrowingScenes.h"

namespace tk::scenes {

using namespace palette;
using namespace minigames;

namespace {

constexpr float kBallRadius = 0.11f;
constexpr float kRimHeight = 1.45f, kRimRadius = 0.3f, kNetDepth = 0.4f, kNetFootRadius = 0.17f;
// Puts the board's front face at z 0.34, just behind the rim's radius of 0.3.
constexpr Vec3 kBoardSize{1.3f, 0.9f, 0.06f}, kBoardPlace{0, kRimHeight + 0.36f, kRimRadius + 0.07f};

// Turns the trigger callback into an event, so that two triggers can report to different methods
// of one scorer.
class TriggerRelay : public Component {
public:
    Event<Collider&> onEnter;

private:
    void OnTriggerEnter(Collider& other) override { onEnter.Fire(other); }
};

// Zero degrees lies along forward, on the side of the board.
Vec3 OnRing(float degrees, float radius, float height) {
    return Quat::Euler(0, degrees, 0) * kForward * radius + kUp * height;
}

Model Ball(Color leather) {
    Model ball;
    ball.Ball(kBallRadius, leather, 24);
    // The rings lie a hair inside the surface, but their 0.007 thickness makes the seams stand
    // out.
    for (const Vec3 turn : {Vec3{}, Vec3{0, 0, 90}}) ball.Torus(kBallRadius - 0.001f, 0.007f, kInk, 24).Turned(turn);
    // At 0.63 of the radius from the centre, a sphere's cross-section is about 0.777 of the
    // radius; 0.76 keeps the side seam close to the surface.
    ball.Torus(kBallRadius * 0.76f, 0.007f, kInk, 24).Turned({0, 0, 90}).At({kBallRadius * 0.63f, 0, 0}).Mirrored();
    Model tilted;
    tilted.Add(ball).Turned({-15, 20, 15});
    return tilted;
}

// The layers share a centre but grow from 0.01 to 0.03 in depth, so each stands 0.005 in front of
// the one before and they do not flicker. Red under white leaves a frame 0.045 wide.
Model BoardPaint() {
    Model paint;
    paint.Box({kBoardSize.x - 0.12f, kBoardSize.y - 0.12f, 0.01f}, kSnow);
    paint.Box({0.56f, 0.42f, 0.02f}, kTomato).At({0, -0.12f, 0});
    paint.Box({0.47f, 0.33f, 0.03f}, kSnow).At({0, -0.12f, 0});
    paint.Extrusion(StarOutline(0.09f, 0.045f), 0.03f, kSun).At({0.45f, 0.24f, 0}).Mirrored();
    return paint;
}

Model Stand() {
    const float pole = kBoardPlace.z + 0.12f;
    Model stand;
    stand.Cylinder(0.4f, 0.16f, kOcean, 20, 0.05f).At({0, 0.08f, pole});
    stand.Cylinder(0.06f, kBoardPlace.y, kSun).At({0, kBoardPlace.y / 2, pole});
    stand.Box(kBoardSize, kOcean, 0.03f).At(kBoardPlace);
    stand.Torus(kRimRadius, 0.045f, kTomato, 24).At(kUp * kRimHeight);
    for (float turn = 0; turn < 360; turn += 30) {
        // Two strings leave each of the twelve rim points, twisted opposite ways, so they cross
        // like a net.
        for (const float twist : {-45.0f, 45.0f}) {
            stand.Rod(OnRing(turn, kRimRadius, kRimHeight),
                      OnRing(turn + twist, kNetFootRadius, kRimHeight - kNetDepth), 0.008f, kTeal, 4);
        }
    }
    return stand;
}

void MakeSolid(SceneObject& hoop) {
    hoop.CreateChild("Backboard", kBoardPlace).Add<BoxCollider>().size = kBoardSize;
    // Twelve capsules stand in for the ring. Their centres are about 0.155 apart and each is 0.2
    // long, so they overlap and leave no gap.
    for (float turn = 0; turn < 360; turn += 30) {
        auto& bar = hoop.CreateChild("Rim", OnRing(turn, kRimRadius, kRimHeight), {0, turn, 90}).Add<CapsuleCollider>();
        bar.radius = 0.02f;
        bar.height = 0.2f;
    }
    Model funnel;
    funnel.Lathe({{kNetFootRadius, kRimHeight - kNetDepth}, {kRimRadius, kRimHeight}}, kSnow, 12);
    auto& net = hoop.CreateChild("Net").Add<MeshCollider>();
    net.mesh = funnel.ToMesh();
    // Lets the ball slide down the funnel and not stick in it.
    net.friction = 0;
}

/// Narrow enough that a ball outside the net cannot touch it.
Event<Collider&>& AddTrigger(SceneObject& hoop, std::string name, float depth, float width) {
    // The top trigger at 0.32 wide reaches 0.23 at its corners, where the net's radius is 0.28;
    // the bottom one at 0.16 reaches 0.11, where it is 0.17.
    auto& trigger = hoop.CreateChild(std::move(name), kUp * (kRimHeight - depth)).Add<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {width, 0.02f, width};
    return trigger.object().Add<TriggerRelay>().onEnter;
}

SceneObject& Hoop(Scene& scene) {
    SceneObject& hoop = AddModel(scene, "Hoop", Stand());
    // Centred on the board's front face, so half of the paint's depth shows. It is unlit to keep
    // its colours flat.
    Show(hoop.CreateChild("Paint", kBoardPlace - kForward * (kBoardSize.z / 2)), BoardPaint()).material->lit = false;
    MakeSolid(hoop);
    auto& scorer = hoop.Add<HoopScoreTwoTriggers>();
    AddTrigger(hoop, "TopTrigger", 0.05f, 0.32f).Add(scorer, &HoopScoreTwoTriggers::BallEnteredTop);
    AddTrigger(hoop, "BottomTrigger", kNetDepth, 0.16f).Add(scorer, &HoopScoreTwoTriggers::BallEnteredBottom);

    ParticleSystem& stars = AddSparkles(hoop, kWhite, kUp * (kRimHeight - kNetDepth));
    stars.tints = {kTomato, kOrange, kLeaf, kOcean, kGrape};
    stars.burst = 30;
    stars.transform().SetLocalScale(kOne * 0.7f);
    // ScoreManager::Instance must exist before a hoop is built. The stars own the listener and
    // burst at the net's foot.
    ScoreManager::Instance->onScored.Add(stars, &ParticleSystem::Play);

    const Mascot tobble = AddMascot(hoop, {1.15f, 0, 0.2f}, {0, 200, 0});
    tobble.root.transform.SetLocalScale(kOne * 0.8f);
    MakeLively(tobble);
    AddBlobShadow(tobble.root, 0.4f);
    return hoop;
}

}  // namespace

void BuildBasketball(Scene& scene) {
    const ThrowingRoom room = AddThrowingRoom(scene);
    room.placer.hoopTemplate = Hoop;
    room.placer.cameraOffset.z = 3.6f;

    AddScore(room, "🏀");

    // The balls differ in colour alone. The physical radius is the one they are drawn with, so
    // contact matches what is seen.
    auto& thrower =
        AddSwipeThrower(room, {{"Orange ball", Ball(kOrange)}, {"Pink ball", Ball(kPink)}, {"Green ball", Ball(kLime)}},
                        {.radius = kBallRadius, .bounciness = 0.55f, .tag = "Ball"});
    // A high arc, and a top speed that just reaches the hoop: any good swipe is long enough, and none is too long.
    thrower.baseArcHeight = 1;
    thrower.arcInfluenceFromSwipe = 0.4f;
    thrower.forceMultiplier = 0.01f;
    thrower.maxForce = 1.87f;
    AddThrowPrompt(room, "Swipe up to throw!", thrower.onThrown);
}

}  // namespace tk::scenes
