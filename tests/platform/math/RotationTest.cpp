/*
 * Checks turns, matrices and curves against known answers and against one another. Hand-picked
 * cases pin down the order and sense of the Euler angles, and 500 random turns then go through the
 * conversions and back. The remaining tests cover degenerate input, blending weights and curve
 * ends.
 */
#include "platform/math/Curve.h"
#include "platform/math/Mat4.h"
#include "support/Phone.h"

namespace tk::test {

TEST(Rotation, EulerAnglesTurnAboutZThenXThenY) {
    const struct {
        Vec3 degrees, from, to;
    } cases[] = {{{0, 90, 0}, kForward, kRight},
                 {{90, 0, 0}, kForward, -kUp},
                 {{0, 0, 90}, kRight, kUp},
                 {{90, 90, 90}, kRight, kRight}};
    // The last case tells the order: Z takes right to up, X takes up to forward, and Y takes
    // forward back to right.
    for (const auto& c : cases) EXPECT_THAT(Quat::Euler(c.degrees) * c.from, IsNear(c.to, 1e-5f));
}

TEST(Rotation, SurvivesEulerAnglesLookRotationAndMatrices) {
    Random random;
    for (int i = 0; i < 500; ++i) {
        // A pitch of 90 locks yaw and roll onto one axis, where angles are not unique, so turns
        // are compared instead of angles.
        const float pitch = i % 10 == 0 ? 90 : random.Range(-180, 180);
        const Quat turn = Quat::Euler(pitch, random.Range(-180, 180), random.Range(-180, 180));
        EXPECT_LT(Angle(Quat::Euler(turn.ToEuler()), turn), 0.2f);
        EXPECT_LT(Angle(Quat::LookRotation(turn * kForward, turn * kUp), turn), 0.2f);
        const Mat4 matrix = Mat4::Compose({1, 2, 3}, turn, {2, 3, 4});
        EXPECT_THAT(matrix.Point(kOne), IsNear((Vec3{1, 2, 3} + turn * Vec3{2, 3, 4}), 1e-4f));
        EXPECT_THAT(Inverse(matrix).Point(matrix.Point(kOne)), IsNear(kOne, 1e-4f));

        // A surface's normal stays square to the surface, stretched or mirrored, and a mirror turns it as it turns
        // the surface's own points.
        const Vec3 along = Quat::Euler(random.Range(-180, 180), random.Range(-180, 180), 0) * kRight;
        const Vec3 across = Normalized(Cross(along, Quat::Euler(0, 0, random.Range(10, 170)) * along + kUp));
        const Vec3 normal = Normalized(Cross(along, across));
        const Mat4 stretched = Mat4::Compose({}, turn, {i % 2 ? -2.0f : 2.0f, 3, 0.5f});
        const Vec3 shown = stretched.Normal(normal);
        EXPECT_NEAR(Length(shown), 1, 1e-4f);
        EXPECT_NEAR(Dot(shown, Normalized(stretched.Vector(along))), 0, 1e-3f);
        EXPECT_NEAR(Dot(shown, Normalized(stretched.Vector(across))), 0, 1e-3f);
        // Being square to the surface leaves two directions; this rules out the one pointing to
        // its far side.
        EXPECT_GT(Dot(shown, stretched.Vector(normal)), 0);
    }
}

TEST(Rotation, DegenerateInputStaysFinite) {
    EXPECT_EQ(Quat::LookRotation({}), Quat{});
    EXPECT_EQ(Quat::LookRotation({NAN, 0, 1}), Quat{});
    EXPECT_THAT(Quat::LookRotation(kUp) * kForward, IsNear(kUp, 1e-5f));
    // Opposite vectors have a zero cross product, which gives no axis for the half turn.
    EXPECT_THAT(Quat::FromTo(kUp, -kUp) * kUp, IsNear(-kUp, 1e-5f));
    EXPECT_EQ(Normalized(Vec3{1e-5f, 0, 0}), Vec3{});
}

TEST(Rotation, BlendsTakeTheShortWayAndClampTheirWeight) {
    const Quat from = Quat::Euler(0, 350, 0), to = Quat::Euler(0, 70, 0);
    // The short way is 80 degrees through 360, and a quarter of it leads from 350 to 370, which is
    // 10.
    EXPECT_NEAR(Slerp(from, to, 0.25f).ToEuler().y, 10, 0.01f);
    EXPECT_EQ(Angle(Lerp(from, to, 3), to), 0);
}

TEST(Curve, PresetsRunFromZeroToOneAndHoldTheirEnds) {
    EXPECT_FLOAT_EQ(Curve::Linear().Evaluate(0.25f), 0.25f);
    // The smooth step 3t² - 2t³ at 0.25 is 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(Curve::EaseInOut().Evaluate(0.25f), 0.15625f);
    EXPECT_EQ(Curve::Linear().Evaluate(-1), 0);
    EXPECT_EQ(Curve::Linear().Evaluate(2), 1);
}

}  // namespace tk::test
