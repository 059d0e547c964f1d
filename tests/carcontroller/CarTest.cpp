/*
 * Drives a simulated car with keys, touches and direct calls, then reads back its speed, wheels,
 * lights, sounds and displays. TestDrive puts the car on a flat plain and lets it settle; CarTest
 * turns that into a fixture, while tests that compare settings build a fresh TestDrive for each
 * one. The CarScene tests load the full scene with its road, fence, cameras and pedals. Reported
 * input takes effect as the phone runs frames, and a key stays down until it is reported up, so
 * the order of reports and frames is part of each test.
 */
#include "carcontroller/DemoHelpers.h"
#include "carcontroller/KestrineLightController.h"
#include "carcontroller/KestrineSoundController.h"
#include "carcontroller/KestrineWheelFrictionController.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "scenes/Scenes.h"
#include "scenes/car/Roadster.h"
#include "support/Phone.h"

namespace tk::Kestrine {
namespace {

/// The shipped car on a plain as large as it needs.
struct TestDrive {
    TestDrive() {
        phone.scene.Assemble([&] {
            // The box is 2 high and centred one unit below the origin, so its top lies at height
            // 0, which the wheel height check relies on.
            phone.scene.Create("Plain", -kUp).Add<BoxCollider>().size = {4000, 2, 4000};
            car = scenes::AddRoadster(phone.scene, {});
        });
        lights = car->kestrineLightController;
        // The car drops onto its springs during this second, so tests start from a car at rest.
        phone.RunFor(1);
    }

    void Key(std::string key, bool down) { Input::Current().ReportKey(std::move(key), down); }
    // Press and release are both reported before a frame runs, so a tap shorter than a frame must
    // still count. The frames after it let the result show.
    void Tap(const std::string& key) {
        Key(key, true);
        Key(key, false);
        phone.RunFrames(3);
    }
    // Holds the throttle until the speed is reached, then lets go, so the car starts to coast from
    // just above it. A car that cannot get there gives up after 2000 frames without a failure, and
    // the caller's own checks must notice.
    void SpeedUpTo(float kmh) {
        Key("W", true);
        for (int frame = 0; frame < 2000 && car->currentSpeed < kmh; ++frame) phone.RunFrames();
        Key("W", false);
    }
    /// Degrees between where the car points and where its rear axle goes.
    float RearSlide() const {
        const Vec3 axle = car->rearLeftWheelCollider->transform().Position();
        // The speed is taken at the rear axle because a turning car moves in a different direction
        // at each point along its length. A rear wheel that rolls without sliding goes where the
        // car points, which gives about 0. Flattening the velocity leaves out the bounce of the
        // springs, and the angle has no sign.
        return Angle(car->transform().Forward(), ProjectOnPlane(car->vehicleRB->VelocityAt(axle), kUp));
    }

    test::Phone phone;
    Ref<KestrineCarController> car;
    Ref<KestrineLightController> lights;
};

// The first lamp stands for its whole group; an empty group throws.
bool IsLit(const KestrineLightController::Group& group) { return group.at(0)->IsActive(); }

struct CarTest : testing::Test, TestDrive {};

TEST_F(CarTest, StandsStillAtRestWithItsEngineRunning) {
    phone.RunFor(1);
    const Vec3 parked = car->transform().Position();
    phone.RunFor(10);
    EXPECT_THAT(car->transform().Position(), test::IsNear(parked, 0.002f));
    EXPECT_TRUE(car->stationary);
    // The ground is at height 0, so a wheel that just touches it has its centre one radius up.
    EXPECT_NEAR(car->frontLeftWheelMesh->Position().y, car->frontLeftWheelCollider->radius, 0.005f);
    // Settled on its springs, each wheel sits in its arch, where the bodywork was modelled round it.
    for (const auto* wheel : {&car->frontLeftWheelMesh, &car->rearRightWheelMesh}) {
        EXPECT_NEAR(car->transform().ToLocal((*wheel)->Position()).y, 0, 0.04f);
    }
    // 1200 kg weighs 11772 N, so each of four wheels should carry 2943 N; the tolerance is about
    // one per cent.
    EXPECT_NEAR(car->frontLeftWheelCollider->GroundHit()->force, 1200 * 9.81f / 4, 30);
    EXPECT_TRUE(car->kestrineSoundController->engineAudio->IsPlaying());
    EXPECT_FALSE(car->kestrineSoundController->tireAudio->IsPlaying());
}

TEST_F(CarTest, NearsItsTopSpeedAndNoMoreThenCoastsToAStop) {
    Key("W", true);
    float fastest = 0;
    for (int second = 0; second < 35; ++second, phone.RunFor(1)) fastest = std::max(fastest, car->currentSpeed);
    EXPECT_GT(fastest, 95);
    EXPECT_LE(fastest, 100);
    const WheelCollider& front = *car->frontLeftWheelCollider;
    // Turns a minute times the circumference is metres a minute, and 0.06 makes that km/h: a wheel
    // 2 m round at 800 turns gives 1600 m a minute, or 96 km/h. A match means that the wheel rolls
    // rather than spins.
    EXPECT_NEAR(front.Rpm() * 2 * kPi * front.radius * 0.06f, car->currentSpeed, 1);
    EXPECT_EQ(car->currentSpeedText_Dashboard->text, std::to_string(RoundToInt(car->currentSpeed)));
    EXPECT_TRUE(car->kestrineSoundController->tireAudio->IsPlaying());
    EXPECT_NEAR(car->kestrineSoundController->tireAudio->volume, 0.5f, 0.01f);
    // At 99 km/h the pitch would be 1.9. The fastest speed can stand in for the current one
    // because the car still holds its top speed; the tolerance allows for 1.8 km/h between them.
    EXPECT_NEAR(car->kestrineSoundController->engineAudio->pitch, fastest / 90 + 0.8f, 0.02f);
    Key("W", false);
    phone.RunFor(18);
    EXPECT_TRUE(car->stationary);
}

TEST_F(CarTest, BrakesAndThenReverses) {
    SpeedUpTo(50);
    Key("S", true);
    // After one second the car has lost at least 12 km/h but still rolls forward, so S must act as
    // a brake and not yet as reverse.
    phone.RunFor(1);
    EXPECT_EQ(car->currentGear, AutomaticGears::Drive);
    EXPECT_THAT(car->currentSpeed, testing::AllOf(testing::Gt(2), testing::Lt(38)));
    EXPECT_FALSE(IsLit(lights->reverseLights));
    float lastForward = car->currentSpeed;
    for (int frame = 0; frame < 1000 && car->currentGear == AutomaticGears::Drive; ++frame) {
        // Read before each frame, so that once the gear has changed it still holds the speed of
        // the last moment in Drive.
        lastForward = car->currentSpeed;
        phone.RunFrames();
    }
    EXPECT_LE(lastForward, 2) << "the fastest it may still roll on when reverse is taken";
    phone.RunFor(8);
    // Speed is signed: backwards is negative, with a limit of its own at about 30 km/h.
    EXPECT_NEAR(car->currentSpeed, -30, 1);
    EXPECT_EQ(car->currentGearText_Dashboard->text, "R");
    EXPECT_TRUE(IsLit(lights->reverseLights));
    EXPECT_LT(car->kestrineSoundController->tireAudio->volume, 0.3f) << "quieter than at full speed";
}

TEST(Car, EachDriveTypeSpinsItsOwnAxleAhead) {
    const struct {
        DriveTypes type;
        bool front, rear;
    } cases[] = {{DriveTypes::RWD, false, true}, {DriveTypes::AWD, true, true}, {DriveTypes::FWD, true, false}};
    for (const auto& c : cases) {
        TestDrive drive;
        drive.car->driveType = c.type;
        drive.Key("W", true);
        drive.phone.RunFor(2);
        EXPECT_GT(drive.car->currentSpeed, 15);
        // A driven wheel has to slip forward a little to push the car, while a free one merely
        // rolls along. Comparing with the flag checks both directions: the driven axle slips and
        // the other does not.
        EXPECT_EQ(drive.car->frontRightWheelCollider->GroundHit()->forwardSlip > 0.02f, c.front);
        EXPECT_EQ(drive.car->rearRightWheelCollider->GroundHit()->forwardSlip > 0.02f, c.rear);
    }
}

TEST(Car, TurnsLessAtSpeedAndNeverRollsOver) {
    // Curve is the inverse of the turning radius, so 1 means a circle of one metre, a bound for
    // the first and slowest speed to stay under.
    float tighterCurve = 1;
    for (const float kmh : {15.0f, 40.0f, 60.0f, 90.0f}) {
        TestDrive drive;
        drive.SpeedUpTo(kmh);
        drive.Key("D", true);
        for (int frame = 0; frame < 300; ++frame) {
            // The throttle is switched frame by frame to hold the speed, since a car left to coast
            // would slow down and be allowed more lock.
            drive.Key("W", drive.car->currentSpeed < kmh);
            drive.phone.RunFrames();
            ASSERT_GT(drive.car->transform().Up().y, 0.95f) << kmh;
        }
        // The steering limit falls in a line from 30 degrees at 20 km/h to none at 100: 15 degrees
        // at 60 km/h, 3.75 at 90.
        const float lock = 30 * (1 - InverseLerp(20, 100, drive.car->currentSpeed));
        EXPECT_NEAR(drive.car->frontLeftWheelCollider->steerAngle, lock, 1);
        // Turn rate divided by speed gives the curve of the path, which can be compared between
        // speeds.
        const float curve = drive.car->vehicleRB->angularVelocity.y / Length(drive.car->vehicleRB->velocity);
        EXPECT_GT(curve, 0) << kmh;
        // The exchange hands back the previous speed's curve and stores this one for the next
        // round, so the speeds above must stay in rising order.
        EXPECT_LT(curve, std::exchange(tighterCurve, curve)) << kmh;
    }
}

/// What one pull of the handbrake does to a car going at 50 km/h, each part of it from a fresh start.
struct Pulled {
    bool lit = false, locked = false, gripBack = false;
    // The slide is in degrees, 0.8 seconds into a left turn. The others are km/h: after 3 seconds
    // with no throttle, after 1.5 seconds of throttle with rear-wheel and with all-wheel drive,
    // and just before the pull. Both throttle runs write start, so it ends with the all-wheel
    // drive's value.
    float slide = 0, coasted = 0, throttled = 0, throttledAwd = 0, start = 0;
};

Pulled Pull(float handbrake) {
    Pulled pulled;
    // The choice goes by the strength of the whole run, not by the value passed, so that letting
    // go with 0 uses the same input as the pull did.
    const auto pull = [&](TestDrive& drive, float value) {
        // A full pull is the key's; the rest come as the on-screen lever's values.
        if (handbrake == 1) return drive.Key("Space", value > 0);
        drive.car->OnHandbrake(value);
    };
    {
        TestDrive drive;
        // Samples the sideways grip of both rear tyres at four slips. The eight numbers are later
        // compared for equality, so the curves must come back exactly, not roughly.
        const auto rearGrip = [&] {
            std::vector<float> grip;
            for (const WheelCollider* wheel :
                 {&*drive.car->rearLeftWheelCollider, &*drive.car->rearRightWheelCollider}) {
                for (const float slip : {0.1f, 0.3f, 0.6f, 2.0f})
                    grip.push_back(wheel->sidewaysFriction.Evaluate(slip));
            }
            return grip;
        };
        const auto grip = rearGrip();
        drive.SpeedUpTo(50);
        drive.Key("A", true);
        pull(drive, handbrake);
        drive.phone.RunFor(0.8f);
        pulled.lit = IsLit(drive.lights->handbrakeLight);
        pulled.slide = drive.RearSlide();
        // Locked means that the wheel turns more slowly than the car's own threshold for standing
        // still, though the car itself is still moving.
        pulled.locked = std::abs(drive.car->rearLeftWheelCollider->Rpm()) < drive.car->stopThreshold;
        pull(drive, 0);
        // Letting go needs a frame to take effect before the lamp and the grip are read.
        drive.phone.RunFrames();
        pulled.gripBack = !IsLit(drive.lights->handbrakeLight) && rearGrip() == grip;
    }
    {
        TestDrive drive;
        drive.SpeedUpTo(50);
        pull(drive, handbrake);
        drive.phone.RunFor(3);
        pulled.coasted = drive.car->currentSpeed;
    }
    // Both runs hold the throttle and the handbrake together, to show which wheels still get
    // drive.
    for (const DriveTypes type : {DriveTypes::RWD, DriveTypes::AWD}) {
        TestDrive drive;
        drive.car->driveType = type;
        drive.SpeedUpTo(50);
        pulled.start = drive.car->currentSpeed;
        drive.Key("W", true);
        pull(drive, handbrake);
        drive.phone.RunFor(1.5f);
        (type == DriveTypes::RWD ? pulled.throttled : pulled.throttledAwd) = drive.car->currentSpeed;
    }
    return pulled;
}

TEST(Car, TheHarderTheHandbrakeIsPulledTheFurtherTheRearSlidesAndTheMoreItOutdoesTheThrottle) {
    // Until the rear wheels lock, each harder pull slides the rear further round a turn; a locked rear slides at
    // least about as far.
    const struct {
        float pull;
        bool locks;
        float slidesFurther;
    } cases[] = {{0, false, 0}, {0.01f, false, 15}, {0.1f, false, 5}, {0.2f, false, 5}, {1, true, -5}};
    const Pulled free = Pull(0);
    EXPECT_LT(free.slide, 8);
    EXPECT_GT(free.throttled, free.start + 5);
    Pulled lighter = free;
    // Each pull is judged against the one before it, so the cases must go from light to hard.
    // slidesFurther is the margin in degrees: 0.01 must add more than 15 to the free car's slide,
    // while the full pull may fall up to 5 short of the pull at 0.2.
    for (const auto& c : cases) {
        // The free run doubles as the case for 0, where the lamp must stay dark and the grip
        // unchanged.
        const Pulled pulled = c.pull == 0 ? free : Pull(c.pull);
        EXPECT_EQ(pulled.lit, c.pull > 0) << c.pull;
        EXPECT_EQ(pulled.locked, c.locks) << c.pull;
        EXPECT_TRUE(pulled.gripBack) << c.pull << ": letting go gives the rear tyres back their grip";
        if (c.pull == 0) continue;
        EXPECT_GT(pulled.slide, lighter.slide + c.slidesFurther) << c.pull;
        // The rear wheels get no drive while it is pulled, so that it slows more with each harder pull; the front
        // wheels of the all-wheel drive still pull, though less than with the handbrake off.
        EXPECT_LT(pulled.throttled, std::min(pulled.start, lighter.throttled - 2)) << c.pull;
        EXPECT_GT(pulled.throttledAwd, pulled.throttled + 5) << c.pull;
        EXPECT_LT(pulled.throttledAwd, free.throttledAwd - 5) << c.pull;
        // After 3 seconds without throttle the barely pulled car is over 20 km/h faster than the
        // free one, so the slowing that a coasting car normally gets is absent while the handbrake
        // is on.
        if (c.pull == 0.01f) {
            EXPECT_GT(pulled.coasted, free.coasted + 20) << "the slightest pull stops the slow-down";
        }
        lighter = pulled;
    }
}

TEST_F(CarTest, TheFrictionCurveDecidesTheGrip) {
    // With so little grip forward the engine spins the rear wheels past 1000 turns a minute while
    // the car hardly moves, so the drive has to reach the ground through the tyres.
    for (WheelCollider* wheel : phone.scene.FindAll<WheelCollider>()) wheel->forwardFriction.stiffness = 0.05f;
    Key("W", true);
    phone.RunFor(2);
    EXPECT_LT(car->currentSpeed, 2);
    EXPECT_GT(car->rearLeftWheelCollider->Rpm(), 1000);
}

TEST_F(CarTest, ThumpsOnLandingButNotWhileDriving) {
    int thumps = 0;
    // The comparison adds 1 for a bump clip and 0 for any other sound.
    Audio::Current().onClipStarted.Add([&](const AudioClip& clip) { thumps += clip.Name() == "sounds/bump"; });
    SpeedUpTo(30);
    // A fall of 1.2 m takes about half a second. After 0.2 seconds the car has dropped some 0.2 m
    // and is still in the air; two seconds later it has landed, with one thump for each wheel.
    car->transform().SetPosition(car->transform().Position() + kUp * 1.2f);
    phone.RunFor(0.2f);
    EXPECT_TRUE(car->InAir());
    EXPECT_FALSE(car->kestrineSoundController->tireAudio->IsPlaying());
    EXPECT_EQ(thumps, 0);
    phone.RunFor(2);
    EXPECT_EQ(thumps, 4);
}

TEST_F(CarTest, MessagesDriveItOnlyWhenItReadsNoKeysItself) {
    Tap("X");
    // While auto_ is on, a direct call to the brake must be ignored, so the lights stay dark.
    car->OnBrake(1);
    EXPECT_FALSE(IsLit(lights->brakeLights));
    // From here on the same keys still have to drive the car, though it no longer reads them
    // itself.
    car->auto_ = false;
    SpeedUpTo(20);
    Key("X", true);
    phone.RunFor(3);
    EXPECT_TRUE(IsLit(lights->brakeLights));
    EXPECT_NEAR(car->currentSpeed, 0, 0.1f);
    Key("X", false);

    // The steering keys pull against each other.
    Key("A", true);
    phone.RunFor(1);
    EXPECT_LT(car->frontLeftWheelCollider->steerAngle, -25);
    Key("D", true);
    phone.RunFor(1);
    EXPECT_NEAR(car->frontLeftWheelCollider->steerAngle, 0, 1);
    Key("A", false);
    Key("D", false);

    // This key stops the engine, after which the throttle neither moves the car nor makes a sound.
    Tap("I");
    Key("W", true);
    phone.RunFor(1);
    EXPECT_NEAR(car->currentSpeed, 0, 0.1f);
    EXPECT_FALSE(car->kestrineSoundController->engineAudio->IsPlaying());
}

TEST_F(CarTest, LightKeysStepThroughBeamsAndSignals) {
    const std::pair<const KestrineLightController::Group&, char> groups[] = {
        {lights->lowBeamHeadlights, 'l'}, {lights->lowBeamSpotlights, 's'}, {lights->highBeamSpotlights, 'H'},
        {lights->rearLights, 'r'},        {lights->leftTurnLights, '<'},    {lights->rightTurnLights, '>'}};
    const auto lit = [&] {
        std::string shown;
        // append takes a count and a character, so a lit group adds its sign once and a dark one
        // adds nothing.
        for (const auto& [group, sign] : groups) shown.append(IsLit(group), sign);
        return shown;
    };
    // Each step starts from the state the last one left. K swaps the low beam spotlights for the
    // high ones, or turns on the lights from dark, and a second K turns everything off. E replaces
    // a running left signal, and while both sides flash it changes nothing.
    const std::pair<const char*, const char*> steps[] = {{"L", "lsr"}, {"K", "lHr"}, {"L", ""},  {"K", "lHr"},
                                                         {"K", ""},    {"Q", "<"},   {"E", ">"}, {"E", ""},
                                                         {"Q", "<"},   {"H", "<>"},  {"E", "<>"}};
    for (const auto& [key, expected] : steps) {
        Tap(key);
        EXPECT_EQ(lit(), expected) << key;
    }
    // The signals are dark half a second after the last tap and lit again after a full one. That
    // is why the check after the final H waits a whole second: a signal still flashing would be
    // lit by then. The left signal set before the hazard lights does not come back either.
    phone.RunFor(0.5f);
    EXPECT_EQ(lit(), "");
    phone.RunFor(0.5f);
    EXPECT_EQ(lit(), "<>");
    Tap("H");
    phone.RunFor(1);
    EXPECT_EQ(lit(), "");
}

TEST_F(CarTest, ZeroLimitsAndMissingPartsDoNoHarm) {
    // Both limits are natural divisors for the steering wheel's turn and the speed-based effects.
    // A result that is not a number would fail the comparisons below, because it is near nothing.
    car->maxSteerAngle = car->maxForwardSpeed = 0;
    // These components are added bare, without the wheels, sounds or cameras they work with, and
    // are called before a frame has run.
    auto& bare = phone.Add<KestrineCarController>();
    phone.Add<KestrineWheelFrictionController>().StartDrifting(1);
    phone.Add<KestrineSoundController>().useSounds = true;
    phone.Add<KestrineSuspensionBumpDetector>();
    phone.Add<KestrineCameraController>().OnSwitchCamera();
    bare.OnHandbrake(1);
    bare.OnStartCar();
    Key("W", true);
    Key("D", true);
    phone.RunFor(1);
    EXPECT_NEAR(car->currentSpeed, 0, 1);
    EXPECT_NEAR(Angle(car->steeringWheel->LocalRotation(), Quat::Euler(20, 0, 0)), 0, 0.01f);
    EXPECT_EQ(phone.CountLogged("is missing"), 2);
}

TEST(CarScene, TheRampAndTheBumpsCanBeTakenAtFullThrottle) {
    // The second start faces the opposite way, so one run cannot cover for the other.
    const Pose starts[] = {{{0, 0.5f, 0}}, {{48, 0.5f, 85}, Quat::Euler(0, 180, 0)}};
    for (const Pose& start : starts) {
        test::Phone phone({.scenes = scenes::AllScenes()});
        phone.LoadSceneNow("Car");
        const auto& car = *phone.scene.Find<KestrineCarController>();
        car.transform().SetPose(start);
        int thumps = 0;
        Audio::Current().onClipStarted.Add([&](const AudioClip& clip) { thumps += clip.Name() == "sounds/bump"; });
        Input::Current().ReportKey("Up", true);
        phone.RunFor(7.5f);
        EXPECT_GT(thumps, 0);
        EXPECT_GT(car.currentSpeed, 45);
        // 0.95 allows a lean of about 18 degrees at the end of the run.
        EXPECT_GT(car.transform().Up().y, 0.95f);
    }
}

TEST(CarScene, TheConesStandWellInsideTheRoad) {
    test::Phone phone({.scenes = scenes::AllScenes()});
    phone.LoadSceneNow("Car");
    const Mesh& road = *phone.scene.FindByName("Road")->Get<MeshRenderer>()->mesh;
    const auto onTheRoad = [&](Vec3 place) {
        // The sign tells on which side of the line from a to b the point lies, seen from above.
        // For a at 0, 0, b at 4, 0 and p at 1, 1 it is 4; with p at 1, -1 it is -4.
        const auto side = [](Vec3 a, Vec3 b, Vec3 p) { return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x); };
        for (std::size_t i = 0; i + 2 < road.indices.size(); i += 3) {
            const Vec3 a = road.vertices[road.indices[i]].position, b = road.vertices[road.indices[i + 1]].position,
                       c = road.vertices[road.indices[i + 2]].position;
            const float ab = side(a, b, place), bc = side(b, c, place), ca = side(c, a, place);
            // A point on the same side of all three edges is inside. Accepting both signs makes
            // the winding of the triangle irrelevant, and 0 counts a point on an edge as inside.
            // The vertices are compared with world positions as they are, so the road must stand
            // unmoved and unscaled at the origin.
            if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return true;
        }
        return false;
    };
    int cones = 0;
    for (const auto& cone : phone.scene.Objects()) {
        if (cone->name != "Cone") continue;
        ++cones;
        // A stride of road all round it, not the kerb or the grass.
        for (int turn = 0; turn < 360; turn += 45) {
            const Vec3 around =
                cone->transform.Position() + Quat::Euler(0, static_cast<float>(turn), 0) * kForward * 1.5f;
            EXPECT_TRUE(onTheRoad(around)) << "cone at " << cone->transform.Position().x << ", "
                                           << cone->transform.Position().z << ", turn " << turn;
        }
    }
    // The exact count keeps the loop from passing because it found no cones.
    EXPECT_EQ(cones, 15);
}

TEST(CarScene, WildDrivingNeverLeavesTheCourse) {
    test::Phone phone({.scenes = scenes::AllScenes()});
    phone.LoadSceneNow("Car");
    const Transform &car = phone.scene.Find<KestrineCarController>()->transform(),
                    &fence = phone.scene.FindByName("Fence")->transform;
    Random random;
    for (int second = 0; second < 240; ++second) {
        // The keys are drawn anew each second and held for all of it. W and S are often down
        // together, so the car keeps changing between driving, braking and reversing.
        for (const auto& [key, chance] :
             {std::pair("W", 0.75f), {"S", 0.9f}, {"A", 0.3f}, {"D", 0.2f}, {"Space", 0.08f}}) {
            Input::Current().ReportKey(key, random.Chance(chance));
        }
        phone.RunFor(1);
        ASSERT_LT(Distance(car.Position(), fence.Position()), 78) << second;
        ASSERT_GT(car.Position().y, 0) << second;
        // 0.5 allows a tilt of up to 60 degrees. Height and distance show whether the car fell
        // through the ground or got past the fence.
        ASSERT_GT(car.Up().y, 0.5f) << second;
    }
}

TEST(CarScene, TheFootBrakeLiftsTheThrottleAndLeavesTheSteeringFree) {
    test::Phone phone({.scenes = scenes::AllScenes()});
    phone.LoadSceneNow("Car");
    const auto& car = *phone.scene.Find<KestrineCarController>();
    // The keys are added one by one and none is let go, so at the end throttle, foot brake and
    // steering are all held.
    for (const char* key : {"Up", "X", "Left"}) {
        Input::Current().ReportKey(key, true);
        phone.RunFor(1);
    }
    EXPECT_EQ(car.rearLeftWheelCollider->motorTorque, 0);
    EXPECT_NEAR(car.currentSpeed, 0, 0.5f);
    EXPECT_LT(car.frontLeftWheelCollider->steerAngle, -25);
    EXPECT_TRUE(IsLit(car.kestrineLightController->brakeLights));
}

TEST(CarScene, EachPedalOnTheScreenDoesItsOwnJob) {
    const struct {
        const char* pedal;
        int moves, steers;
        const char* gear;
    } cases[] = {{"Go", 1, 0, "D"}, {"Back", -1, 0, "R"}, {"Left", 0, -1, "D"}, {"Right", 0, 1, "D"}};
    for (const auto& c : cases) {
        test::Phone phone({.scenes = scenes::AllScenes()});
        phone.LoadSceneNow("Car");
        const auto& car = *phone.scene.Find<KestrineCarController>();
        const auto corners = RectTransform::Of(*phone.scene.FindByName(c.pedal)).WorldCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the middle of the pedal.
        const Vec2 finger{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        // The touch is never ended, so the finger rests on the pedal for the whole run.
        Input::Current().ReportTouch(0, TouchPhase::Began, finger);
        phone.RunFor(2);
        // Small values count as 0, so that creeping below 3 km/h or a steering angle under 10
        // degrees is not taken for an answer to the pedal.
        const auto sign = [](float value, float dead) { return value > dead ? 1 : value < -dead ? -1 : 0; };
        EXPECT_EQ(sign(car.currentSpeed, 3), c.moves) << c.pedal;
        EXPECT_EQ(sign(car.frontLeftWheelCollider->steerAngle, 10), c.steers) << c.pedal;
        EXPECT_EQ(car.currentGearText_UI->text, c.gear) << c.pedal;
    }
}

TEST(CarScene, CyclesItsCamerasAndGivesTheCursorBack) {
    test::Phone phone({.scenes = scenes::AllScenes()});
    phone.LoadSceneNow("Car");
    const auto tap = [&](const std::string& key) {
        Input::Current().ReportKey(key, true);
        Input::Current().ReportKey(key, false);
        phone.RunFrames(2);
    };
    // Five views and the first again, which proves that the cycle wraps round. At each moment
    // exactly one camera may be found by the tag.
    for (const char* view : {"Close", "Far", "Locked", "Wheel", "Cockpit", "Close"}) {
        const auto shown = phone.scene.FindAllByTag("MainCamera");
        ASSERT_EQ(shown.size(), 1U);
        EXPECT_EQ(shown[0]->name, std::string(view) + "Camera");
        tap("C");
    }
    EXPECT_TRUE(phone.screen.cursorLocked);
    tap("Escape");
    EXPECT_FALSE(phone.screen.cursorLocked);
    tap("R");
    // The second load comes from the R key, and it must lock the cursor again after Escape set it
    // free.
    EXPECT_EQ(phone.CountLogged("Scene Car"), 2);
    EXPECT_TRUE(phone.screen.cursorLocked);
    phone.LoadSceneNow("Menu");
    EXPECT_TRUE(phone.screen.cursorVisible);
}

}  // namespace
}  // namespace tk::Kestrine
