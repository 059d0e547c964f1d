/*
 * Moves things along splines and behind a kart, and compares where they are after simulated time
 * with positions worked out by hand. The spline is first checked alone, then through an animator
 * that rides it in its container's space. The camera test runs as one sequence, in which each
 * later stage starts from where the last came to rest.
 */
#include "platform/motion/FollowCamera.h"
#include "platform/motion/Spline.h"
#include "support/Phone.h"

namespace tk {
namespace {

using test::IsNear;

TEST(Spline, EqualSharesAreEquallyLongWhereverTheKnotsAre) {
    const Spline line({{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 10}});
    // The path is 10 long, so 0.35 of it is 3.5, despite the doubled knot and uneven gaps.
    EXPECT_THAT(line.PointAt(0.35f), IsNear(Vec3{0, 0, 3.5f}, 0.02f));
    EXPECT_THAT(line.PointAt(2), IsNear(Vec3{0, 0, 10}, 1e-4f));
    EXPECT_THAT(line.DirectionAt(1), IsNear(kForward, 1e-3f));

    const Spline ring({{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}}, true);
    // A closed spline wraps round: 1.25 is 0.25, the second of four evenly spaced knots.
    EXPECT_THAT(ring.PointAt(1.25f), IsNear(kForward, 1e-3f));
    EXPECT_THAT(ring.DirectionAt(0), IsNear(kForward, 1e-2f));
    EXPECT_EQ(Spline({kOne}).PointAt(0.5f), kOne);
}

TEST(SplineAnimator, RidesItsContainersPathOnceWhenPlayed) {
    test::Phone phone;
    auto& path = phone.scene.Create("path", {0, 5, 0}, {0, 90, 0}).Add<SplineContainer>();
    path.spline = Spline({{0, 0, 0}, {0, 0, 10}});
    auto& rider = phone.Add<SplineAnimator>();
    rider.container = path;
    rider.duration = 2;

    rider.Restart(false);
    phone.RunFor(1);
    EXPECT_THAT(rider.transform().Position(), IsNear(Vec3{0, 5, 0}, 1e-3f));
    rider.Play();
    // Turned 90 degrees, the path runs 10 along +x, so half a second of two is a quarter, 2.5.
    phone.RunFor(0.5f);
    EXPECT_THAT(rider.transform().Position(), IsNear(Vec3{2.5f, 5, 0}, 0.01f)) << "at an even speed";
    phone.RunFor(0.5f);
    EXPECT_THAT(rider.transform().Position(), IsNear(Vec3{5, 5, 0}, 0.01f));
    EXPECT_THAT(rider.transform().Forward(), IsNear(kRight, 1e-3f));
    phone.RunFor(4);
    EXPECT_EQ(rider.NormalizedTime(), 1);
}

TEST(FollowCamera, SwingsBehindItsTargetAndComesToRestAfterAShake) {
    test::Phone phone;
    Transform& kart = phone.scene.Create("kart", {100, 0, 0}).transform;
    auto& rig = phone.Add<FollowCamera>([&](FollowCamera& r) {
        r.object().Add<Camera>();
        r.follow = kart;
        r.fieldOfView = 55;
    });
    phone.RunFrames();
    EXPECT_THAT(rig.transform().Position(), IsNear(Vec3{100, 2, -5}, 1e-3f));
    EXPECT_EQ(rig.object().Get<Camera>()->fieldOfView, 55);

    kart.SetEuler({20, 90, 0});
    phone.RunFrames();
    EXPECT_LT(rig.transform().Position().z, -4);
    phone.RunFor(3);
    // Behind follows the kart's heading of 90 degrees and not its pitch of 20, which would change
    // the height of 2.
    EXPECT_THAT(rig.transform().Position(), IsNear(Vec3{95, 2, 0}, 1e-3f));

    // A kart that drives on is trailed, a frame or two late.
    kart.SetPosition({100, 0, 6});
    const Vec3 behind{95, 2, 6};
    phone.RunFrames();
    EXPECT_GT(Distance(rig.transform().Position(), behind), 1);
    phone.RunFor(1);
    EXPECT_THAT(rig.transform().Position(), IsNear(behind, 1e-3f));

    phone.Add<ImpulseSource>().GenerateImpulse();
    phone.RunFrames();
    EXPECT_GT(Distance(rig.transform().Position(), behind), 0.01f);
    phone.RunFor(0.5f);
    EXPECT_THAT(rig.transform().Position(), IsNear(behind, 1e-3f));
}

}  // namespace
}  // namespace tk
