#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"

namespace tk {

struct Vertex {
    Vec3 position;
    Vec3 normal = kUp;
    Vec2 uv;
    Color32 color{255, 255, 255, 255};
};

/// Triangles. Seen from the front their corners run clockwise, so Cross(b - a, c - a) points outward.
class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Corners clockwise from the front.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void Clear();

    /// Call after changing the vertices or indices: takes the bounds, and lets the changes reach the screen.
    void Apply();
    const Bounds& GetBounds() const { return bounds; }
    std::uint32_t Version() const { return version; }

private:
    Bounds bounds;
    std::uint32_t version = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace tk
