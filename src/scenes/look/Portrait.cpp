/*
 * Draws a model into a texture on the CPU and returns it as a sprite. Portrait scales the mesh
 * from `area` to pixels, DrawTriangle fills the triangles against a shared depth buffer, and
 * AddRim then inks the transparent pixels around the result. The rim has to come last, since it
 * takes alpha 0 to mean background.
 */
#include "scenes/look/Portrait.h"

#include <array>

#include "scenes/look/Palette.h"

namespace tk::scenes {
namespace {

constexpr int kOversampling = 2;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

void DrawTriangle(const std::array<Vertex, 3>& corners, Texture& picture, std::vector<float>& depths) {
    const auto flat = [&](int i) { return Vec2{corners[i].position.x, corners[i].position.y}; };
    const float area = Cross(flat(1) - flat(0), flat(2) - flat(0));
    // `area` is twice the signed area, and only triangles wound to a negative value are drawn.
    // This drops the ones facing away, and slivers whose near-zero area would spoil the divisions
    // below.
    if (area > -1e-4f) return;
    const Vec3 min = Max(Min(Min(corners[0].position, corners[1].position), corners[2].position), {});
    const Vec3 max = Max(Max(corners[0].position, corners[1].position), corners[2].position);
    const Vec3 toLight = Normalized(Vec3{-0.4f, 0.5f, -0.75f});
    for (int y = static_cast<int>(min.y); y < picture.Height() && y <= max.y; ++y) {
        for (int x = static_cast<int>(min.x); x < picture.Width() && x <= max.x; ++x) {
            const Vec2 at{x + 0.5f, y + 0.5f};
            // Weights of the first two corners. Dividing by the equally negative area makes them
            // positive inside the triangle; the small tolerance below keeps neighbours from
            // leaving gaps along a shared edge.
            const float a = Cross(flat(1) - at, flat(2) - at) / area, b = Cross(flat(2) - at, flat(0) - at) / area;
            const float c = 1 - a - b;
            const float depth = a * corners[0].position.z + b * corners[1].position.z + c * corners[2].position.z;
            if (std::min({a, b, c}) < -1e-4f || depth >= depths[y * picture.Width() + x]) continue;
            depths[y * picture.Width() + x] = depth;
            // With unit normals this runs from 0.5, turned away from the light, to 1.06, facing
            // it.
            const float light =
                0.78f + 0.28f * Dot(corners[0].normal * a + corners[1].normal * b + corners[2].normal * c, toLight);
            picture.SetPixel(x, y, ToColor32(ToColor(corners[0].color) * Color{light, light, light}));
        }
    }
}

void AddRim(Texture& picture, int width) {
    // The tests read this untouched copy, as ink counted as picture would spread further with each
    // of the 12 directions.
    const Texture bare = picture;
    for (int i = 0; i < 12; ++i) {
        const int dx = RoundToInt(width * std::cos(i * kPi / 6)), dy = RoundToInt(width * std::sin(i * kPi / 6));
        for (int at = 0; at < std::ssize(bare.Pixels()); ++at) {
            if (bare.Pixels()[at].a == 0) continue;
            const int x = at % bare.Width() + dx, y = at / bare.Width() + dy;
            if (bare.GetPixel(x, y).a == 0) picture.SetPixel(x, y, ToColor32(palette::kInk));
        }
    }
}

}  // namespace

Sprite Portrait(const Model& model, const Rect& area, int width, int rim) {
    // For 256 pixels and an area of 5 x 3.6 this is 512 / 5 = 102.4, and the picture becomes 512 x
    // 369.
    const float scale = width * kOversampling / area.width;
    const auto picture = std::make_shared<Texture>(width * kOversampling, RoundToInt(area.height * scale));
    picture->mipmaps = true;  // which is also what smooths the edges
    std::vector<float> depths(picture->Pixels().size(), INFINITY);
    const MeshPtr mesh = model.ToMesh();
    for (Vertex& vertex : mesh->vertices) vertex.position = (vertex.position - Vec3{area.x, area.y, 0}) * scale;
    for (auto index = mesh->indices.begin(); index != mesh->indices.end(); index += 3) {
        DrawTriangle({mesh->vertices[index[0]], mesh->vertices[index[1]], mesh->vertices[index[2]]}, *picture, depths);
    }
    if (rim > 0) AddRim(*picture, rim * kOversampling);
    return {picture};
}

}  // namespace tk::scenes
