/*
 * Looks for things that are drawn for nothing. On screen canvases, each graphic is turned into a
 * key of its kind, name, content, colour and corners, and a key met twice is a twin. For models, a
 * mesh is split into connected pieces, which are then drawn into a small software depth grid from
 * many directions; a piece that never comes nearest is hidden. Both checks only read the scene and
 * return lines of text.
 */
#include "support/Screen.h"

#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <typeinfo>

#include <fmt/format.h>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace tk {
namespace {

/// The pieces of a mesh: triangles joined by a shared corner, or by a corner at the same place in the same colour (the
/// sides of a box, the faces of an extrusion).
std::vector<std::uint32_t> PieceOfEachTriangle(const Mesh& mesh) {
    // A union-find forest over the vertices: each starts as its own root, and joined vertices end
    // up under a common one. The root's index serves as the name of the piece.
    std::vector<std::uint32_t> parent(mesh.vertices.size());
    std::iota(parent.begin(), parent.end(), 0u);
    const auto root = [&](std::uint32_t v) {
        while (parent[v] != v) v = parent[v] = parent[parent[v]];
        return v;
    };
    const auto join = [&](std::uint32_t a, std::uint32_t b) { parent[root(a)] = root(b); };
    // Joining the first corner to the other two links the whole triangle. The bound leaves out an
    // incomplete triple at the end.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        join(mesh.indices[i], mesh.indices[i + 1]);
        join(mesh.indices[i], mesh.indices[i + 2]);
    }
    // Positions are compared in steps of a hundred-thousandth of the mesh's diagonal, so a
    // diagonal of 10 gives steps of 0.0001. The floor keeps the divisions below from dividing by
    // zero when all the vertices coincide.
    const float grain = std::max(Length(mesh.GetBounds().Size()), 1e-3f) * 1e-5f;
    std::map<std::tuple<long, long, long, std::uint32_t>, std::uint32_t> seen;
    for (std::uint32_t v = 0; v < mesh.vertices.size(); ++v) {
        const Vertex& vertex = mesh.vertices[v];
        const Color32 c = vertex.color;
        const auto key =
            std::tuple(std::lround(vertex.position.x / grain), std::lround(vertex.position.y / grain),
                       std::lround(vertex.position.z / grain),
                       std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a);
        // The first vertex with a key stays in the map, and later ones with the same key are
        // joined to it.
        if (const auto [at, added] = seen.emplace(key, v); !added) join(v, at->second);
    }
    std::vector<std::uint32_t> pieces;
    // Roots are read only now, because any join above could still have changed them.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) pieces.push_back(root(mesh.indices[i]));
    return pieces;
}

/// The pieces of the mesh that are nearest to the eye somewhere, looking at it along any of 26 directions (from the
/// sides, the edges and the corners of a cube around it), with back faces hidden unless it is drawn from both sides.
/// A piece too narrow to cover three cells of the grid across counts as seen.
std::set<std::uint32_t> PiecesInSight(const Mesh& mesh, const std::vector<std::uint32_t>& pieceOf, bool bothSides) {
    constexpr int kCells = 192;
    const Bounds bounds = mesh.GetBounds();
    const Vec3 center = bounds.Center();
    // Half the diagonal reaches every corner from the center, so the mesh fits the grid whichever
    // way it is turned. A radius of 9.6 gives cells 0.1 wide.
    const float radius = std::max(Length(bounds.Size()) / 2, 1e-4f), cell = 2 * radius / kCells;
    std::set<std::uint32_t> seen;
    std::map<std::uint32_t, Bounds> extent;
    for (std::size_t t = 0; t < pieceOf.size(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const Vec3 p = mesh.vertices[mesh.indices[3 * t + k]].position;
            const auto [at, added] = extent.emplace(pieceOf[t], Bounds{p, p});
            if (!added) at->second.Include(p);
        }
    }
    for (const auto& [piece, box] : extent) {
        std::array<float, 3> size{box.Size().x, box.Size().y, box.Size().z};
        std::ranges::sort(size);
        // After sorting, size[1] is the middle extent, so this passes pieces that are thin in two
        // directions. With cells of 0.1, a rod of 0.2 x 0.2 x 5 counts as seen, while a sheet of
        // 0.2 x 5 x 5 must be found by the grid.
        if (size[1] < 3 * cell) seen.insert(piece);
    }
    std::vector<float> nearest(kCells * kCells);
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            for (int z = -1; z <= 1; ++z) {
                if (x == 0 && y == 0 && z == 0) continue;
                const Vec3 ahead = Normalized(Vec3{float(x), float(y), float(z)});
                // Looking straight up or down, kUp would be parallel to the gaze and the cross
                // product zero, so kForward takes its place. The slanted directions have a y of
                // about 0.71 at most and keep kUp.
                const Vec3 right = Normalized(Cross(std::abs(ahead.y) > 0.9f ? kForward : kUp, ahead));
                const Vec3 up = Cross(ahead, right);
                // Visits the cells whose middles a triangle covers, with its depth there.
                const auto cover = [&](std::size_t t, const auto& visit) {
                    Vec3 corner[3];
                    for (int k = 0; k < 3; ++k) {
                        const Vec3 p = mesh.vertices[mesh.indices[3 * t + k]].position - center;
                        // x and y are counted in cells from the grid's corner, while z stays a
                        // distance along the gaze, smaller being nearer.
                        corner[k] = {(Dot(p, right) + radius) / cell, (Dot(p, up) + radius) / cell, Dot(p, ahead)};
                    }
                    const float area = (corner[1].x - corner[0].x) * (corner[2].y - corner[0].y) -
                                       (corner[1].y - corner[0].y) * (corner[2].x - corner[0].x);
                    // A triangle seen edge-on covers no cell, and its area is a divisor below.
                    if (std::abs(area) < 1e-9f) return;
                    const Vec3 normal = Cross(
                        mesh.vertices[mesh.indices[3 * t + 1]].position - mesh.vertices[mesh.indices[3 * t]].position,
                        mesh.vertices[mesh.indices[3 * t + 2]].position - mesh.vertices[mesh.indices[3 * t]].position);
                    // The normal follows the order of the corners; one that points along the gaze,
                    // or across it, belongs to a face turned away. Only the sign matters, so it is
                    // not normalized.
                    if (!bothSides && Dot(normal, ahead) >= 0) return;
                    // The middle of cell n lies at n + 0.5. A triangle from 2.3 to 5.2 gives cells
                    // 2 to 4, whose middles are 2.5, 3.5 and 4.5. The limits also keep the index
                    // inside the grid.
                    const int fromX =
                        std::max(0, int(std::ceil(std::min({corner[0].x, corner[1].x, corner[2].x}) - 0.5f)));
                    const int toX =
                        std::min(kCells - 1, int(std::floor(std::max({corner[0].x, corner[1].x, corner[2].x}) - 0.5f)));
                    const int fromY =
                        std::max(0, int(std::ceil(std::min({corner[0].y, corner[1].y, corner[2].y}) - 0.5f)));
                    const int toY =
                        std::min(kCells - 1, int(std::floor(std::max({corner[0].y, corner[1].y, corner[2].y}) - 0.5f)));
                    for (int cy = fromY; cy <= toY; ++cy) {
                        for (int cx = fromX; cx <= toX; ++cx) {
                            const float px = cx + 0.5f, py = cy + 0.5f;
                            // The weights of the three corners at this point; they add up to 1,
                            // and a negative one means the point is outside. Dividing by the
                            // signed area makes this hold for either winding.
                            const float w0 =
                                ((corner[1].x - px) * (corner[2].y - py) - (corner[1].y - py) * (corner[2].x - px)) /
                                area;
                            const float w1 =
                                ((corner[2].x - px) * (corner[0].y - py) - (corner[2].y - py) * (corner[0].x - px)) /
                                area;
                            const float w2 = 1 - w0 - w1;
                            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                            visit(cy * kCells + cx, w0 * corner[0].z + w1 * corner[1].z + w2 * corner[2].z);
                        }
                    }
                };
                // Depths from one direction mean nothing in another, so the grid is cleared each
                // time.
                std::ranges::fill(nearest, std::numeric_limits<float>::infinity());
                for (std::size_t t = 0; t < pieceOf.size(); ++t) {
                    cover(t, [&](int at, float depth) { nearest[at] = std::min(nearest[at], depth); });
                }
                // A second pass, because the nearest depth in a cell is known only once every
                // triangle has been drawn.
                for (std::size_t t = 0; t < pieceOf.size(); ++t) {
                    if (seen.contains(pieceOf[t])) continue;
                    cover(t, [&](int at, float depth) {
                        // The margin absorbs rounding in the depths: with a radius of 10, a
                        // surface up to 0.01 behind the nearest one still counts. One such cell is
                        // enough for the whole piece.
                        if (depth <= nearest[at] + radius * 1e-3f) seen.insert(pieceOf[t]);
                    });
                }
            }
        }
    }
    return seen;
}

}  // namespace

std::vector<std::string> PicturesOverTheirTwins(const Scene& scene) {
    std::map<std::vector<long>, const Graphic*> shown;
    std::vector<std::string> twins;
    const auto hash = [](const std::string& text) { return static_cast<long>(std::hash<std::string>()(text)); };
    for (const Graphic* graphic : scene.FindAll<Graphic>()) {
        const Canvas* canvas = graphic->object().GetInParents<Canvas>();
        if (!graphic->IsRunning() || !canvas || canvas->space != Canvas::Space::Screen || graphic->color.a <= 0)
            continue;
        const auto* image = dynamic_cast<const Image*>(graphic);
        const auto* raw = dynamic_cast<const RawImage*>(graphic);
        const auto* label = dynamic_cast<const Label*>(graphic);
        if (!image && !raw && !label) continue;  // what paints itself afresh each frame: strokes, marks on a picture
        // Pictures are told apart by the address of their texture, so two graphics match only if
        // they share it. Labels have none here and are compared by their text.
        const Texture* picture = image ? image->sprite.texture.get() : raw ? raw->ShownTexture().get() : nullptr;
        // Layers of different names may lie together until one of them changes (a sky behind a sheet of paper); a
        // copy of the same name is drawn for nothing.
        std::vector<long> key{static_cast<long>(typeid(*graphic).hash_code()),
                              hash(graphic->object().name),
                              label ? hash(label->text) : 0,
                              static_cast<long>(reinterpret_cast<std::intptr_t>(picture)),
                              std::lround(graphic->color.r * 255),
                              std::lround(graphic->color.g * 255),
                              std::lround(graphic->color.b * 255)};
        // Half a pixel apart is the same place; a turned picture has its corners elsewhere.
        for (const Vec3& corner : graphic->rect().WorldCorners()) {
            // Doubling before rounding gives steps of half a pixel: 100.1 and 100.2 both become
            // 200, and 100.3 becomes 201. Depth is left out, as twins may differ in it.
            key.push_back(std::lround(corner.x * 2));
            key.push_back(std::lround(corner.y * 2));
        }
        // The first graphic stays in the map, so three copies give two lines. Opacity is not in
        // the key, so copies that differ only in that still match.
        if (!shown.emplace(key, graphic).second) {
            twins.push_back(fmt::format("{} in {} lies over its twin", graphic->object().name,
                                        graphic->object().Parent() ? graphic->object().Parent()->name : "the scene"));
        }
    }
    return twins;
}

std::vector<std::string> ModelsWithHiddenPieces(const Scene& scene, Inactive inactive) {
    // The ground and the scenery that the child drives through are seen from inside, not walked round.
    constexpr float kLargestModel = 40;
    std::set<const Mesh*> looked;
    std::vector<std::string> hiding;
    for (const MeshRenderer* renderer : scene.FindAll<MeshRenderer>(inactive)) {
        const Mesh* mesh = renderer->mesh.get();
        // The insert comes last, so a renderer that is skipped does not mark its mesh as looked
        // at. A mesh shared by several renderers is examined once, with the material and name of
        // the first that counts.
        if ((inactive == Inactive::Skip && !renderer->IsRunning()) || !mesh || !looked.insert(mesh).second) continue;
        const Vec3 size = mesh->GetBounds().Size();
        if (std::max({size.x, size.y, size.z}) > kLargestModel) continue;
        const std::vector<std::uint32_t> pieceOf = PieceOfEachTriangle(*mesh);
        const std::set<std::uint32_t> seen = PiecesInSight(*mesh, pieceOf, renderer->material->doubleSided);
        // The first triangle of an unseen piece supplies the colour and place to report, in the
        // mesh's own coordinates. The loop then stops, so a mesh gives one line however many
        // pieces it hides.
        for (std::size_t t = 0; t < pieceOf.size(); ++t) {
            if (seen.contains(pieceOf[t])) continue;
            const Vertex& corner = mesh->vertices[mesh->indices[3 * t]];
            hiding.push_back(fmt::format("{} hides a piece coloured {}, {}, {} at {}, {}, {}", renderer->object().name,
                                         corner.color.r, corner.color.g, corner.color.b, corner.position.x,
                                         corner.position.y, corner.position.z));
            break;
        }
    }
    return hiding;
}

}  // namespace tk
