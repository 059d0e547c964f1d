/*
 * Collects vertices and triangle indices, which count as changed only once Apply has run.
 */
#include "platform/render/Mesh.h"

namespace tk {

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // Two triangles share the diagonal a-c: with 4 vertices present, 4 5 6 and 4 6 7.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
}

void Mesh::Apply() {
    bounds = vertices.empty() ? Bounds{} : Bounds{vertices[0].position, vertices[0].position};
    for (const Vertex& vertex : vertices) bounds.Include(vertex.position);
    ++version;
}

}  // namespace tk
