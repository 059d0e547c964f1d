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

    const struct {
        LineFacing facing;
        Vec3 eye, across, normal;
    } cases[] = {
        {LineFacing::Camera, {0, 0, -10}, kUp, kUp},
        {LineFacing::Camera, {0, 10, 0}, kForward, kUp},
        {LineFacing::ObjectZ, {0, 0, -10}, Cross(kRight, z), z},
        {LineFacing::ObjectZ, {0, 10, 0}, Cross(kRight, z), z},
    };
    for (const auto& c : cases) {
        line.facing = c.facing;
        View view;
        view.eye.position = c.eye;
        const MeshPtr ribbon = line.MeshFor(view);
        ASSERT_EQ(ribbon->vertices.size(), 4u);
        const Vertex &left = ribbon->vertices[0], &right = ribbon->vertices[3];
        EXPECT_THAT((right.position - left.position) / 2, IsNear(c.across, 1e-5f)) << &c - cases;
        EXPECT_THAT(left.normal, IsNear(c.normal, 1e-5f)) << &c - cases;
    }
}

}  // namespace
}  // namespace tk::test
