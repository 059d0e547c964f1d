/*
 * Runs bodies, triggers and casts in a scene built from scratch for each test, and compares them
 * with results worked out by hand. The fixture's helpers create shapes, and Steps moves time by
 * whole physics steps, while RunFrames goes by displayed frames. Steps are 0.02 s, so 50 of them
 * make a second. The two witness components sit on an object under test and write down the events
 * it hears, in order, for comparison with the expected list.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/FlatTrigger.h"

#include "support/Phone.h"

namespace tk {
namespace {

using test::IsNear;
using testing::ElementsAre;
using testing::IsEmpty;

struct Witness : Component {
    std::vector<std::string> heard;
    int stays = 0;
    Vec3 point, normal;

    // The name is copied at once, so the record stays valid after the other object is destroyed.
    void OnTriggerEnter(Collider& other) override { heard.push_back("enter " + other.object().name); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override { heard.push_back("exit " + other.object().name); }
    void OnCollisionEnter(const Collision& hit) override {
        heard.push_back("hit " + hit.other.object().name);
        point = hit.point;
        normal = hit.normal;
    }
    void OnCollisionExit(const Collision& hit) override { heard.push_back("left " + hit.other.object().name); }
};

struct FlatWitness : Component, FlatTriggerHandler {
    std::vector<std::string> met;

    void OnFlatTriggerEnter(FlatTrigger& other) override { met.push_back(other.object().name); }
};

class PhysicsTest : public testing::Test {
protected:
    BoxCollider& Box(std::string name, Vec3 position, Vec3 size, bool isTrigger = false) {
        auto& box = phone.scene.Create(std::move(name), position).Add<BoxCollider>();
        box.size = size;
        box.isTrigger = isTrigger;
        return box;
    }
    RigidBody& Ball(Vec3 position, float radius) {
        SceneObject& ball = phone.scene.Create("ball", position);
        ball.Add<SphereCollider>().radius = radius;
        return ball.Add<RigidBody>();
    }
    /// A strip along +z, ten metres wide, of quads two metres long.
    MeshCollider& Road(int quads) {
        auto& road = phone.scene.Create("road").Add<MeshCollider>();
        road.mesh = std::make_shared<Mesh>();
        // The corners go clockwise as seen from above, and the texture runs from 0 to 1 over each
        // quad.
        for (float z = 0; z < 2 * static_cast<float>(quads); z += 2) {
            road.mesh->AddQuad({{-5, 0, z}, kUp, {0, 0}}, {{-5, 0, z + 2}, kUp, {0, 1}}, {{5, 0, z + 2}, kUp, {1, 1}},
                               {{5, 0, z}, kUp, {1, 0}});
        }
        return road;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) phone.Step(kPhysicsStep);
    }

    // GoogleTest makes a new fixture for each test, so no body is carried over from one to the
    // next.
    test::Phone phone;
};

TEST_F(PhysicsTest, ForceModesDifferInMassAndDuration) {
    // For a push of 10 on mass 2 over one 0.02 s step, force gives 10 / 2 * 0.02 = 0.1,
    // acceleration 10 * 0.02 = 0.2, impulse 10 / 2 = 5 and velocity change 10.
    const struct {
        ForceMode mode;
        float speed;
    } cases[] = {{ForceMode::Force, 0.1f},
                 {ForceMode::Acceleration, 0.2f},
                 {ForceMode::Impulse, 5},
                 {ForceMode::VelocityChange, 10}};
    for (const auto& c : cases) {
        // Heights of 1, 2, 50 and 100 keep the balls of the four cases from touching.
        RigidBody& ball = Ball({0, 10 * c.speed, 0}, 0.1f);
        ball.mass = 2;
        ball.useGravity = false;
        ball.AddForce(kRight * 10, c.mode);
        // A force that is not a number must be ignored, or the velocity would be lost for good.
        ball.AddForce({NAN, 0, 0}, c.mode);
        Steps(3);
        EXPECT_THAT(ball.velocity, IsNear(kRight * c.speed, 1e-4f));
    }
}

TEST_F(PhysicsTest, FreeFlightIsATrueParabolaAndLooksSmoothBetweenSteps) {
    RigidBody& ball = Ball({}, 0.1f);
    ball.velocity = {0, 5, 6};
    Steps(50);
    // After one second the height is 5 - 9.81 / 2 = 0.095. Applying gravity to the speed first and
    // then moving would end about 0.1 lower.
    EXPECT_THAT(ball.SimulatedPose().position, IsNear(Vec3{0, 5, 6} + kGravity / 2, 1e-3f));
    for (int frame = 0; frame < 12; ++frame) {
        const float before = ball.transform().Position().z;
        phone.RunFrames();
        // A step covers 0.12 and a frame of 1/60 s covers 0.1, so the shown position must lie
        // between steps.
        EXPECT_NEAR(ball.transform().Position().z - before, 0.1f, 1e-3f);
    }
}

TEST_F(PhysicsTest, ALockedSphereSlidesOverSeamsWithoutAHopAndCanBeTeleported) {
    Road(200);
    RigidBody& kart = Ball({0.3f, 0.6f, 2}, 0.6f);
    kart.object().Get<Collider>()->friction = 0;
    kart.freezeRotation = true;
    kart.drag = 2;
    const auto& witness = kart.object().Add<Witness>();
    for (int step = 0; step < 500; ++step) {
        kart.AddForce({0, -25, 50}, ForceMode::Acceleration);
        Steps(1);
        ASSERT_NEAR(kart.SimulatedPose().position.y, 0.6f, 0.01f) << step;
    }
    // Drag of 2 balances the push of 50 at a speed of 50 / 2 = 25.
    EXPECT_THAT(kart.velocity, IsNear(kForward * 25, 0.1f));
    EXPECT_THAT(witness.heard, ElementsAre("hit road"));

    kart.isKinematic = true;
    kart.transform().SetPosition({0, 3, 4});
    phone.RunFor(1);
    EXPECT_EQ(kart.transform().Position(), (Vec3{0, 3, 4}));
    kart.isKinematic = false;
    phone.RunFor(2);
    // Landing at z 4 shows that the old speed of 25 did not survive the kinematic spell.
    EXPECT_THAT(kart.transform().Position(), IsNear(Vec3{0, 0.6f, 4}, 0.02f));
    EXPECT_THAT(witness.heard, ElementsAre("hit road", "left road", "hit road"));
}

TEST_F(PhysicsTest, AFastBallSkipsNoThinTriggerAndNoThinWall) {
    Box("first", {0, 0, 5}, {2, 2, 0.01f}, true);
    Box("second", {0, 0, 5.1f}, {2, 2, 0.01f}, true);
    auto& wall = Box("wall", {0, 0, 8}, {2, 2, 0.01f}).object().Add<Witness>();
    // At 24 a second a step covers 0.48, far more than the 0.01 thickness. The starts spread over
    // such a step, so the planes are met at many points within it.
    for (float start = 0; start < 0.5f; start += 0.023f) {
        RigidBody& ball = Ball({0, 0, start}, 0.03f);
        ball.useGravity = false;
        ball.velocity = kForward * 24;
        auto& witness = ball.object().Add<Witness>();
        Steps(25);
        std::erase_if(witness.heard, [](const std::string& line) { return line.starts_with("exit"); });
        // Resizing cuts off later bounces and pads a short list, so a missed event fails the
        // comparison.
        witness.heard.resize(3);
        EXPECT_THAT(witness.heard, ElementsAre("enter first", "enter second", "hit wall")) << start;
        EXPECT_THAT(witness.point, IsNear(Vec3{0, 0, 7.995f}, 0.002f));
        EXPECT_THAT(witness.normal, IsNear(-kForward, 0.01f));
        EXPECT_THAT(wall.normal, IsNear(kForward, 0.01f)) << "each side hears it pointing away from the other";
        EXPECT_LT(ball.transform().Position().z, 8);
        ball.object().SetActive(false);
    }
}

TEST_F(PhysicsTest, BouncinessAndFrictionComeFromTheColliders) {
    Box("floor", {0, -0.5f, 0}, {100, 1, 100});
    RigidBody& ball = Ball({0, 1.1f, -5}, 0.1f);
    ball.object().Get<Collider>()->bounciness = 0.8f;
    auto& crate = Box("crate", {0, 0.5f, 0}, kOne).object().Add<RigidBody>();
    crate.velocity = kRight * 3;
    float rebound = 0;
    for (int step = 0; step < 50; ++step) {
        Steps(1);
        // The fall of 1 takes about 0.45 s, or 23 steps, so by step 25 the ball is on its way up.
        // A bounciness of 0.8 returns 0.8² = 0.64 of the height.
        if (step > 25) rebound = std::max(rebound, ball.SimulatedPose().position.y - 0.1f);
    }
    EXPECT_NEAR(rebound, 0.64f, 0.1f);
    // Sliding friction stops the crate after v² / (2 μ g), here about 0.76.
    EXPECT_NEAR(crate.transform().Position().x, 9 / (2 * 0.6f * 9.81f), 0.1f);
}

TEST_F(PhysicsTest, TriggersMeetWhatIsMovedByItsTransformButNotScenery) {
    Road(5);
    auto& witness = Box("gate", {0, 0, 5}, {4, 4, 1}, true).object().Add<Witness>();
    Box("zone", {0, 0, 5}, kOne, true);
    SceneObject& carrier = phone.scene.Create("carrier");
    auto& kart = carrier.CreateChild("kart").Add<SphereCollider>();
    kart.isTrigger = true;
    Steps(2);
    // Inside the gate's bounding box, but clear of its corner.
    carrier.transform.SetPosition({2.4f, 2.4f, 5});
    // The corner is 0.4 away on both axes, so 0.57 in all, more than the radius of 0.5.
    Steps(2);
    EXPECT_THAT(witness.heard, IsEmpty());

    carrier.transform.SetPosition({0, 0, 5});
    Steps(4);
    EXPECT_EQ(witness.stays, 3);
    kart.SetEnabled(false);
    Steps(1);
    kart.SetEnabled(true);
    Steps(1);
    carrier.Destroy();
    Steps(2);
    EXPECT_THAT(witness.heard, ElementsAre("enter kart", "exit kart", "enter kart", "exit kart"));
}

TEST_F(PhysicsTest, FlatTriggersMeetOncePerArrivalWhateverTheirDepth) {
    SceneObject& icon = phone.scene.Create("icon");
    icon.Add<FlatTrigger>().radius = 10;
    auto& witness = icon.Add<FlatWitness>();
    SceneObject& slot = phone.scene.Create("slot", {25, 0, 0});
    slot.Add<FlatTrigger>().radius = 10;
    Steps(2);
    EXPECT_THAT(witness.met, IsEmpty());

    // The distance is √(15² + 10²), about 18, within the radii's sum of 20; the depth of 40 does
    // not count.
    slot.transform.SetPosition({15, 10, -40});
    Steps(3);
    EXPECT_THAT(witness.met, ElementsAre("slot"));
    slot.transform.SetPosition({30, 0, 0});
    Steps(1);
    slot.transform.SetPosition({0, 5, 0});
    Steps(2);
    EXPECT_THAT(witness.met, ElementsAre("slot", "slot"));
}

TEST_F(PhysicsTest, ScaledChildCollidersCarryTheirBodyAndReportToIt) {
    auto& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10}).object().Add<Witness>();
    SceneObject& bench = phone.scene.Create("bench", {0, 3, 0});
    bench.transform.SetLocalScale(kOne * 2);
    bench.CreateChild("seat").Add<BoxCollider>().size = {2, 0.1f, 1};
    SceneObject& foot = bench.CreateChild("foot", {0, -0.5f, 0});
    foot.Add<BoxCollider>().size = {1, 0.5f, 1};
    bench.Add<RigidBody>();
    auto& witness = bench.Add<Witness>();
    phone.RunFor(2);
    // The foot's underside is 0.5 + 0.25 below the bench, doubled by the scale to 1.5. Without the
    // foot, the seat's half height of 0.05 gives 0.1.
    EXPECT_NEAR(bench.transform.Position().y, 1.5f, 0.02f);
    EXPECT_EQ(floor.heard.at(0), "hit foot");
    EXPECT_EQ(witness.heard.at(0), "hit floor");

    foot.SetActive(false);
    phone.RunFor(2);
    EXPECT_NEAR(bench.transform.Position().y, 0.1f, 0.02f);
    EXPECT_EQ(floor.heard.back(), "hit seat");
}

TEST_F(PhysicsTest, IgnoredLayersAndBodiesWithoutCollisionsFallThrough) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10}).object().SetLayer(3);
    auto& zone = Box("zone", {0, -2, 0}, {10, 1, 10}, true).object().Add<Witness>();
    zone.object().SetLayer(3);
    RigidBody &plain = Ball({-2, 1, 0}, 0.5f), &ignored = Ball({0, 1, 0}, 0.5f), &ghost = Ball({2, 1, 0}, 0.5f);
    RigidBody& sleeper = Ball({4, 5, 0}, 0.5f);
    sleeper.Sleep();
    SceneObject& shelf = Box("shelf", {8, 0, 0}, {2, 0.2f, 2}).object();
    RigidBody& onShelf = Ball({8, 1, 0}, 0.5f);
    // One step runs under the ordinary rules first, so the changes below have to reach bodies
    // already in the simulation.
    Steps(1);
    ignored.object().SetLayer(4);
    Physics::Current().IgnoreLayers(3, 4);
    ghost.detectCollisions = false;
    Steps(1);
    // Carried off by a body that collides with nothing, the shelf leaves nothing behind where it stood.
    shelf.SetParent(&ghost.object());
    phone.RunFor(1.5f);
    EXPECT_LT(onShelf.transform().Position().y, -5);
    EXPECT_NEAR(plain.transform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(ignored.transform().Position().y, -5);
    EXPECT_LT(ghost.transform().Position().y, -5);
    EXPECT_EQ(sleeper.transform().Position().y, 5);
    EXPECT_THAT(Raycast({{4, 10, 0}, -kUp})->point, IsNear(Vec3{4, 5.5f, 0}, 1e-3f)) << "found where it is shown";
    EXPECT_THAT(zone.heard, IsEmpty());
}

TEST_F(PhysicsTest, ASleepingBodyWakesWhenItIsHit) {
    RigidBody &sleeper = Ball({0, 0, 3}, 0.5f), &ball = Ball({}, 0.5f);
    sleeper.Sleep();
    ball.useGravity = false;
    ball.velocity = kForward * 30;
    phone.RunFor(1);
    // Equal masses that do not bounce share the speed of 30, and once awake the sleeper falls too.
    EXPECT_NEAR(sleeper.velocity.z, 15, 1);
    EXPECT_LT(sleeper.transform().Position().y, -2);
}

TEST_F(PhysicsTest, RaysFindTheExactSurfaceOfEveryShape) {
    Box("box", {20, 0, 0}, {2, 4, 2}).transform().SetEuler({0, 0, 90});
    phone.scene.Create("sphere", {30, 0, 0}).Add<SphereCollider>().transform().SetLocalScale(kOne * 2);
    phone.scene.Create("post", {40, 0, 0}).Add<CapsuleCollider>();
    phone.scene.Create("log", {50, 0, 0}, {0, 0, 90}).Add<CapsuleCollider>();
    Road(2);
    // The box lies on its side, so 1.5 from its middle is still on it; the post's round top has
    // its centre at 0.5, which puts 0.4 more at 0.9.
    const struct {
        Vec3 point, normal;
    } cases[] = {{{21.5f, 1, 0}, kUp},
                 {{30.6f, 0.8f, 0}, {0.6f, 0.8f, 0}},
                 {{40.3f, 0.9f, 0}, {0.6f, 0.8f, 0}},
                 {{50.4f, 0.4f, 0.3f}, {0, 0.8f, 0.6f}},
                 {{2.5f, 0, 2.5f}, kUp}};
    for (const auto& c : cases) {
        const Ray down{c.point + kUp * 10, -kUp};
        const auto hit = Raycast(down);
        ASSERT_TRUE(hit) << c.point.x;
        EXPECT_THAT(hit->point, IsNear(c.point, 1e-3f));
        EXPECT_THAT(hit->normal, IsNear(c.normal, 1e-3f));
        EXPECT_FALSE(Raycast(down, 9.99f));
    }
    // In the quad from z 2 to 4, x 2.5 is 7.5 of 10 across and z 2.5 is 0.5 of 2 along.
    EXPECT_THAT(Raycast({{2.5f, 1, 2.5f}, -kUp})->textureCoordinate, IsNear(Vec2{0.75f, 0.25f}, 1e-3f));
}

TEST_F(PhysicsTest, CastsObeyTheirFiltersAndSeeMovesAtOnce) {
    Box("around", {}, kOne);
    Box("trigger", {0, 0, 2}, kOne, true);
    Collider& near = Box("near", {0, 0, 4}, kOne);
    Collider& far = Box("far", {0, 0, 6}, kOne);
    far.object().SetLayer(5);
    const auto name = [](const std::optional<RayHit>& hit) { return hit ? hit->collider->object().name : "nothing"; };
    // The ray starts inside the box named around, which is not reported.
    EXPECT_EQ(name(Raycast(Ray{})), "trigger");
    EXPECT_EQ(name(Linecast({}, {0, 0, 9}, kAllLayers, Triggers::Ignore)), "near");
    EXPECT_EQ(name(Raycast(Ray{}, 9, MaskOf(5))), "far");
    EXPECT_EQ(name(Raycast(far, Ray{})), "far");
    EXPECT_EQ(name(Linecast({}, {})), "nothing");
    EXPECT_EQ(name(Raycast({{NAN, 0, 0}, kForward})), "nothing");
    // No step runs between the move and the cast, which must see the new place anyway.
    near.transform().SetPosition({5, 0, 0});
    EXPECT_EQ(name(Raycast({{}, kRight})), "near");
    near.object().SetActive(false);
    EXPECT_EQ(name(Raycast({{}, kRight})), "nothing");
}

}  // namespace
}  // namespace tk
