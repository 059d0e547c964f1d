#include "platform/render/Renderer.h"
#include "support/Phone.h"

namespace tk::test {
namespace {

/// Whether the mesh's triangles, seen from the front, cover the point of the plane z = 0.
bool Covers(const Mesh& mesh, Vec2 point) {
    const auto side = [](Vec3 a, Vec3 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                   c = mesh.vertices[mesh.indices[i + 2]].position;
        const float ab = side(a, b, point), bc = side(b, c, point), ca = side(c, a, point);
        if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return true;
    }
    return false;
}

TEST(SpriteRenderer, ShowsTheWholeSpriteAndFollowsItsColourAndSize) {
    Phone phone;
    auto& sign = phone.Add<SpriteRenderer>([](SpriteRenderer& s) {
        s.sprite = {std::make_shared<Texture>(4, 4, Color32{255, 255, 255, 255})};
        s.size = {2, 1};
    });
    MeshPtr quad = sign.MeshFor({});
    ASSERT_TRUE(quad);
    for (const Vec2 point : {Vec2{-0.9f, -0.4f}, Vec2{0.9f, -0.4f}, Vec2{0.9f, 0.4f}, Vec2{-0.9f, 0.4f}}) {
        EXPECT_TRUE(Covers(*quad, point)) << point.x << ", " << point.y;
    }
    EXPECT_FALSE(Covers(*quad, {1.1f, 0}));

    // A sign that fades or changes its colour shows it at once, though its corners stay where they were.
    sign.color = {1, 0, 0, 0.5f};
    quad = sign.MeshFor({});
    for (const Vertex& corner : quad->vertices) EXPECT_TRUE(corner.color == (Color32{255, 0, 0, 128}));
    // And one that grows shows its new size.
    sign.size = {4, 2};
    EXPECT_TRUE(Covers(*sign.MeshFor({}), {1.9f, 0.9f}));

    // A sign's picture keeps its own colours in any light, and its clear pixels show what lies behind it.
    EXPECT_FALSE(sign.material->lit);
    EXPECT_EQ(sign.material->blend, Blend::Alpha);
}

TEST(Materials, AnUnlitPictureBlendsWhileAFlatColourBlendsOnlyWhenSeeThrough) {
    // The room's dotted planes and the prompts are unlit pictures whose clear pixels must show what lies behind.
    const auto picture = std::make_shared<Texture>(2, 2);
    EXPECT_EQ(UnlitMaterial(kWhite, picture)->blend, Blend::Alpha);
    EXPECT_EQ(UnlitMaterial(kWhite)->blend, Blend::Opaque);
    EXPECT_EQ(UnlitMaterial(kWhite.WithAlpha(0.5f))->blend, Blend::Alpha);
    EXPECT_EQ(LitMaterial(kWhite, picture)->blend, Blend::Opaque);
}

}  // namespace
}  // namespace tk::test
