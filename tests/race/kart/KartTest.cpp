/*
 * Builds karts by hand on simulated phones, feeds them input and checks what they settle to after
 * a stated run of frames or seconds. In the fixture tests, input goes through the shared Input and
 * TouchAxes objects, and its effect on steering, speed, view and speed bar is read once the phone
 * has run. One kart serves all rows of a table, so rows follow on from each other unless the test
 * resets it. The last test puts several phones in one party and collects the poses that reach a
 * listener.
 */
#include "platform/input/Input.h"
#include "platform/input/TouchAxes.h"
#include "race/flow/GameManager.h"
#include "race/kart/KartPresence.h"
#include "race/protocol/RaceEvents.h"
#include "support/Party.h"

namespace tk::race {
namespace {

/// A kart with the default tuning, floating in empty space.
class Kart : public testing::Test {
protected:
    test::Phone phone;
    // Must stay below phone: members are initialised in order of declaration, and this initialiser
    // already calls phone.Add.
    KartController& kart = phone.Add<KartController>([](KartController& k) {
        k.sphere = k.scene().Create("Sphere").Add<RigidBody>();
        k.sphere->useGravity = false;
        k.sphere->drag = 2;
        k.kartNormal = k.object().CreateChild("Normal").transform;
        k.kartModel = k.kartNormal->object().CreateChild("Pivot").CreateChild("Model", {}, {0, 90, 0}).transform;
        k.vcam = k.scene().Create("Camera").Add<FollowCamera>();
        k.canMove = true;
    });

    // The 0.6 s run lets the steering move from the previous roll to this one before it is read.
    float SteeringAt(float roll) {
        Input::Current().ReportRoll(roll);
        phone.RunFor(0.6f);
        return kart.SteeringInput();
    }
    // Switches the kart to the joystick as well, so a test that steers by tilt must not call this.
    // The stick stays where it was put until the next call.
    void PushStick(Vec2 to) {
        kart.joystickControl = true;
        TouchAxes::Current().Set("Horizontal", to.x);
        TouchAxes::Current().Set("Vertical", to.y);
    }
};

TEST_F(Kart, TiltCountsFromHowThePhoneWasHeldAtTheStart) {
    // The first roll becomes the neutral one, so the table counts from 40: 51 is 11 degrees off,
    // 53 is 13, 27 is -13 and 55 is 15. The results fit offset * sensitivity / 30, held within 1:
    // 11 * 2.5 / 30 = 0.92 stays inside the dead zone of 1 and gives 0, while 13 * 2.5 / 30 passes
    // it.
    EXPECT_EQ(SteeringAt(40), 0);
    EXPECT_EQ(SteeringAt(40), 0);
    const struct {
        float sensitivity, deadZone, roll, steering;
    } cases[] = {{2.5f, 1, 51, 0}, {2.5f, 1, 53, 1}, {2.5f, 1, 27, -1}, {1, 0, 55, 0.5f}};
    for (const auto& c : cases) {
        kart.tiltSensitivity = c.sensitivity;
        kart.tiltDeadZone = c.deadZone;
        EXPECT_NEAR(SteeringAt(c.roll), c.steering, 1e-3f) << c.roll;
    }
    EXPECT_THAT(kart.kartNormal->Up(), test::IsNear(kUp, 1e-3f)) << "with no ground below, the kart stays upright";
}

TEST_F(Kart, ADriftClimbsItsLevelsByFramesAndOnlyALevelWidensTheView) {
    PushStick({1, 1});
    // One frame short of level 1, so letting go must leave the view at 50.
    phone.RunFrames(25);
    EXPECT_EQ(kart.DriftLevel(), 0);
    PushStick({});
    phone.RunFor(1);
    EXPECT_FALSE(kart.IsDrifting());
    EXPECT_EQ(kart.vcam->fieldOfView, 50);

    PushStick({-1, 1});
    // The frames add up within one drift: 26 reach level 1, 50 still have it, 51 reach level 2,
    // 150 still have it and 151 reach level 3.
    for (const auto& [frames, level] : {std::pair{26, 1}, {24, 1}, {1, 2}, {99, 2}, {1, 3}}) {
        phone.RunFrames(frames);
        EXPECT_EQ(kart.DriftLevel(), level);
    }
    PushStick({0, 1});
    phone.RunFor(1);
    EXPECT_EQ(kart.vcam->fieldOfView, 55);
    phone.RunFor(2);
    EXPECT_EQ(kart.vcam->fieldOfView, 50);
}

TEST_F(Kart, TheJoystickGivesThrottleAndASlowerReverse) {
    // A push of 0.05 counts as no throttle. Each run is long enough to shed the speed left by the
    // row before.
    for (const auto& [throttle, speed] : {std::pair{1.0f, 15.0f}, {0.05f, 0.0f}, {-1.0f, -9.0f}}) {
        PushStick({0, throttle});
        phone.RunFor(4);
        EXPECT_NEAR(kart.sphere->velocity.z, speed, 0.7f);
    }
}

TEST_F(Kart, TheSpeedBarShowsTheSpeedUntilItIsFastThenHowItDrives) {
    Image& bar = *(kart.speedFillImage = phone.Add<Image>());
    // A kart at full lock turns so tightly that it hardly gets anywhere, so the drift counts as fast sooner.
    const float fast = kart.slowSpeedThreshold;
    const struct {
        Vec2 stick;
        float fastFrom, fill;
    } cases[] = {
        {{0, 0.5f}, fast, 7.5f / 30},      // slow: the share of the top speed
        {{0, 1}, fast, kart.forwardFill},  // fast and straight
        {{0.3f, 1}, fast, kart.turnFill},  // fast and turning, too little to drift
        {{1, 1}, 1, kart.boostFill},       // in a drift that has reached a level
        {{0, 1}, fast, kart.forwardFill},  // and straight again
    };
    for (const auto& c : cases) {
        // Set for every row, so the lowered threshold of the drift row does not leak into the last
        // one.
        kart.slowSpeedThreshold = c.fastFrom;
        PushStick(c.stick);
        phone.RunFor(3);
        EXPECT_NEAR(bar.FillAmount(), c.fill, 0.02f) << c.stick.x << " " << c.stick.y;
    }
}

TEST_F(Kart, ItsGravityIsWhatHoldsItDown) {
    // The sphere's drag of 2 a second lets a steady pull g level off at a fall of g / 2 metres a second, which it
    // all but reaches within 3 s. The pull is an acceleration: a heavier sphere falls as fast.
    const struct { float gravity, mass, fall; } cases[] = {{0, 1, 0}, {10, 1, 5}, {20, 1, 10}, {20, 6, 10}};
    for (const auto& c : cases) {
        kart.gravity = c.gravity;
        kart.sphere->mass = c.mass;
        // Each row starts again from rest; otherwise the fall of the row before would carry over.
        kart.sphere->transform().SetPosition({});
        kart.sphere->velocity = {};
        phone.RunFor(3);
        EXPECT_NEAR(kart.sphere->velocity.y, -c.fall, 0.03f * c.fall + 0.01f) << c.gravity << " on " << c.mass;
    }
}

TEST_F(Kart, TenCrystalsFillTheBoostAndItDrainsInTwoSeconds) {
    auto& flow = phone.Add<GameManager>([&](GameManager& g) {
        g.LocalKart = kart;
        g.BoostFiller = g.object().Add<Image>();
        g.BoostFiller->SetFillAmount(0);
    });
    for (int crystal = 0; crystal < 10; ++crystal) {
        // Checked before each crystal, so nine of them, a fill of 0.9, must not count as full.
        EXPECT_FALSE(flow.isBoostFull);
        flow.BoostFillerUpdate(0.1f);
    }
    EXPECT_TRUE(flow.isBoostFull);
    kart.CrystalBoost();
    phone.RunFor(1.9f);
    EXPECT_EQ(kart.vcam->fieldOfView, 60);
    EXPECT_TRUE(kart.crystalBoostActive);
    phone.RunFor(0.2f);
    EXPECT_FALSE(kart.crystalBoostActive);
    EXPECT_FALSE(flow.isBoostFull);
}

// Keeps the latest position for each name. A racer streaming without a name would show up under
// the empty key.
class PoseListener : public RoomListener {
public:
    std::map<std::string, Vec3> seen;

private:
    void OnEvent(const RoomEvent& event) override {
        if (const auto pose = event.As<KartPose>()) seen[pose->playerName] = pose->position;
    }
};

TEST(KartPresence, EachNamedRacerStreamsFromItsOwnPlaceOrTheLastOne) {
    test::Party party;
    for (const char* name : {"", "Ada", "Ben", "Cy"}) {
        test::Phone& phone = party.Join({{"PlayerName", name}});
        phone.Add<KartSpawner>([](KartSpawner& spawner) {
            spawner.LocalKart = spawner.scene().Create("LocalKart");
            SceneObject& kart = spawner.LocalKart->CreateChild("Kart");
            kart.Add<NetworkView>();
            kart.Add<KartTransformSync>();
            spawner.LocalKart->SetActive(false);
            for (const float x : {1.0f, 2.0f, 3.0f})
                spawner.spawnPoints.emplace_back(spawner.scene().Create("Place", {x, 0, 0}).transform);
        });
    }
    const PoseListener* listener = &party.Join().Add<PoseListener>();
    party.RunFor(0.2f);
    // Places go by order of joining: the nameless first phone uses up x = 1 but sends no pose, Ada
    // and Ben get 2 and 3, and Cy, fourth for three places, shares the last.
    EXPECT_EQ(listener->seen, (std::map<std::string, Vec3>{{"Ada", {2, 0, 0}}, {"Ben", {3, 0, 0}}, {"Cy", {3, 0, 0}}}));
}

}  // namespace
}  // namespace tk::race
