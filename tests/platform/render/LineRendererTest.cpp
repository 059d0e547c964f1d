#include "platform/render/LineRenderer.h"
#include "support/Phone.h"

namespace tk::test {
namespace {

TEST(Lines, FaceTheEyeOrAlongTheirObjectsZ) {
    Phone phone;
    auto& line = phone.Add<LineRenderer>();
    line.points = {{0, 0, 0}, {4, 0, 0}};
    line.startWidth = line.endWidth = 2;
    const Vec3 z = Normalized(Vec3{0, 0.6f, 0.8f});
    line.transform().SetRotation(Quat::LookRotation(z));

    // Either way the ribbon is as wide as set, across the line. Turned to the eye, it is seen flat from wherever the
    // eye is; laid along its object's z, it lies in the plane across that z, and is lit from there.
    const struct {
        LineFacing facing;
        Vec3 eye;
    } cases[] = {
        {LineFacing::Camera, {0, 0, -10}},  {LineFacing::Camera, {0, 10, 0}},  {LineFacing::Camera, {2, 3, 5}},
        {LineFacing::ObjectZ, {0, 0, -10}}, {LineFacing::ObjectZ, {0, 10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        line.facing = c.facing;
        View view;
        view.eye.position = c.eye;
        const MeshPtr ribbon = line.MeshFor(view);
        ASSERT_EQ(ribbon->vertices.size(), 4u);
        for (const Vertex& corner : ribbon->vertices) {
            const float along = Dot(corner.position, kRight);
            EXPECT_TRUE(std::abs(along) < 1e-5f || std::abs(along - 4) < 1e-5f) << along;
            const Vec3 centre = kRight * along, out = corner.position - centre;
            const Vec3 face = c.facing == LineFacing::Camera ? Normalized(c.eye - centre) : z;
            EXPECT_NEAR(Length(out), 1, 1e-5f);
            EXPECT_NEAR(Dot(out, face), 0, 1e-5f);
            if (c.facing == LineFacing::ObjectZ) {
                EXPECT_THAT(corner.normal, IsNear(z, 1e-5f));
            }
        }
    }
}

TEST(Lines, KeepTheirWidthThroughEveryBend) {
    Phone phone;
    auto& line = phone.Add<LineRenderer>();
    line.points = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 3}};
    line.startWidth = line.endWidth = 1;
    View view;
    view.eye.position = {1, 10, 1};
    const MeshPtr ribbon = line.MeshFor(view);
    ASSERT_EQ(ribbon->vertices.size(), 4 * (line.points.size() - 1));
    // Each point's pair of corners is a width apart, lying across the line about it.
    for (std::size_t i = 0; i < line.points.size(); ++i) {
        const Vertex& left = ribbon->vertices[i == 0 ? 0 : 4 * (i - 1) + 1];
        const Vertex& right = ribbon->vertices[i == 0 ? 3 : 4 * (i - 1) + 2];
        EXPECT_NEAR(Distance(left.position, right.position), 1, 1e-4f) << i;
        EXPECT_THAT((left.position + right.position) / 2, IsNear(line.points[i], 1e-4f)) << i;
    }
}

TEST(Lines, TakeTheirGradientsColourAtEachPointAndHoldItBeyondTheEndKeys) {
    Phone phone;
    auto& line = phone.Add<LineRenderer>();
    line.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    const Color red{1, 0, 0}, blue{0, 0, 1};
    // Keys that stop short of both ends, as a bone chain's do, and one opacity for the whole line.
    line.gradient = Gradient{{{red, 0.25f}, {blue, 0.75f}}, {{0.5f, 0.5f}}};
    View view;
    view.eye.position = {2, 10, 0};
    const MeshPtr ribbon = line.MeshFor(view);
    ASSERT_EQ(ribbon->vertices.size(), 4 * (line.points.size() - 1));
    const Color expected[] = {red, red, Color{0.5f, 0, 0.5f}, blue, blue};
    for (std::size_t i = 0; i < line.points.size(); ++i) {
        const Color32 shown = ToColor32(expected[i].WithAlpha(0.5f));
        EXPECT_EQ(ribbon->vertices[i == 0 ? 0 : 4 * (i - 1) + 1].color, shown) << i;
        EXPECT_EQ(ribbon->vertices[i == 0 ? 3 : 4 * (i - 1) + 2].color, shown) << i;
    }
}

}  // namespace
}  // namespace tk::test
