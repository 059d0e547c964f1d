/*
 * Generates toy shapes as triangles and merges them into one vertex and index list. Round shapes
 * are profiles spun by Lathe, whose rings JoinGrid stitches together, as it does the sides of a
 * Box; flat faces go through AddFace. Each shape is appended at the end, and its Piece remembers
 * only where it began, so a step such as At changes everything from there to the end of the mesh.
 * Finish placing one piece before adding the next, or the later shape moves too. Triangles run
 * clockwise seen from the front.
 */
#include "scenes/look/Model.h"

#include <array>

namespace tk::scenes {
namespace {

// The cosine of about 50 degrees. The arcs in this file take at least 8 steps to a full turn,
// bending 45 degrees or less at each point, so they shade smoothly.
constexpr float kSharpBendCosine = 0.64f;

// Angles count in whole turns: 0 is +x, 0.25 is straight up and -0.25 straight down.
Vec2 OnCircle(float turns) { return {std::cos(2 * kPi * turns), std::sin(2 * kPi * turns)}; }
float Share(int step, int steps) { return static_cast<float>(step) / static_cast<float>(steps); }

void AddArc(std::vector<Vec2>& profile, Vec2 center, float radius, float fromTurns, float toTurns, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const Vec2 point = center + OnCircle(Lerp(fromTurns, toTurns, Share(i, steps))) * radius;
        // Skips a point that repeats the previous one, as where the two arcs of a Capsule with no
        // straight part meet; a segment of no length would give Lathe no direction. Only the last
        // point is compared, so a Torus keeps the point that closes its ring.
        if (profile.empty() || Distance(profile.back(), point) > radius * 1e-3f) profile.push_back(point);
    }
}

/// Joins the last `rows` x `columns` vertices; rows run upward and columns to the right, seen from the front.
void JoinGrid(Mesh& mesh, std::uint32_t rows, std::uint32_t columns) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size()) - rows * columns;
    const auto addTriangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 ab = mesh.vertices[b].position - mesh.vertices[a].position;
        const Vec3 ac = mesh.vertices[c].position - mesh.vertices[a].position;
        const float longest = std::max(LengthSquared(ab), LengthSquared(ac));
        // Leaves out triangles without area, which arise where a ring shrinks to a point on the
        // axis or two rings coincide. The limit scales with the longer edge squared, so tiny
        // shapes are not dropped for their size.
        if (Length(Cross(ab, ac)) > 1e-5f * longest) mesh.indices.insert(mesh.indices.end(), {a, b, c});
    };
    // Written as row + 1 < rows because the counts are unsigned: rows - 1 would wrap around for an
    // empty grid.
    for (std::uint32_t row = 0; row + 1 < rows; ++row) {
        for (std::uint32_t column = 0; column + 1 < columns; ++column) {
            const std::uint32_t corner = first + row * columns + column;
            addTriangle(corner, corner + columns, corner + columns + 1);
            addTriangle(corner, corner + columns + 1, corner + 1);
        }
    }
}

// Twice the signed area of the triangle, negative when it runs clockwise: (0,0), (0,1), (1,1)
// gives -1.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

/// Cuts the ears off a clockwise outline, one after another.
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> outline) {
    std::vector<std::array<Vec2, 3>> triangles;
    // `misses` counts corners refused in a row. Once a whole round yields no ear the loop gives
    // up, so an outline that crosses itself still ends, with the triangles found so far.
    for (std::size_t i = 0, misses = 0; outline.size() >= 3 && misses < outline.size();) {
        const std::size_t count = outline.size();
        const Vec2 a = outline[i % count], b = outline[(i + 1) % count], c = outline[(i + 2) % count];
        const auto inside = [&](Vec2 p) {
            // Points equal to a corner don't count, or the ear's own corners would block it. A
            // point on an edge does.
            return p != a && p != b && p != c && Turn(a, b, p) <= 0 && Turn(b, c, p) <= 0 && Turn(c, a, p) <= 0;
        };
        // Zero is let through so that a corner on a straight line is cut off too, as a triangle
        // without area.
        if (Turn(a, b, c) <= 0 && std::ranges::none_of(outline, inside)) {
            triangles.push_back({a, b, c});
            outline.erase(outline.begin() + static_cast<std::ptrdiff_t>((i + 1) % count));
            misses = 0;
        } else {
            ++i;
            ++misses;
        }
    }
    return triangles;
}

void AppendCopy(Mesh& to, const Mesh& from, std::size_t firstVertex, std::size_t firstIndex) {
    // Both ends are read before anything is added, because Mirrored passes the same mesh as source
    // and target and the loops would otherwise chase their own output.
    const std::size_t vertexEnd = from.vertices.size(), indexEnd = from.indices.size();
    // Moves indices from the old vertices to the copies: if the piece starts at vertex 10 and the
    // target holds 14, the shift is 4 and index 12 becomes 16.
    const auto shift = static_cast<std::uint32_t>(to.vertices.size() - firstVertex);
    for (std::size_t i = firstVertex; i < vertexEnd; ++i) to.vertices.push_back(Vertex(from.vertices[i]));
    for (std::size_t i = firstIndex; i < indexEnd; ++i) to.indices.push_back(from.indices[i] + shift);
}

}  // namespace

Model::Piece Model::Piece::Apply(const Mat4& matrix) {
    for (Vertex& vertex : std::span(mesh.vertices).subspan(firstVertex)) {
        vertex.position = matrix.Point(vertex.position);
        vertex.normal = matrix.Normal(vertex.normal);
    }
    // A reflection reverses the winding, which would turn the faces inside out; swapping two
    // corners of each triangle turns them back.
    if (matrix.Mirrors()) {
        for (std::size_t i = firstIndex; i < mesh.indices.size(); i += 3)
            std::swap(mesh.indices[i], mesh.indices[i + 1]);
    }
    return *this;
}

Model::Piece Model::Piece::Sunlit() {
    // Apply transforms normals as well, so a Turned after this tilts them away from up again. Call
    // it after the turns.
    for (Vertex& vertex : std::span(mesh.vertices).subspan(firstVertex)) vertex.normal = kUp;
    return *this;
}

Model::Piece Model::Piece::Mirrored() {
    // Made before the copy so that it marks where the copy begins: only the copy is reflected,
    // while the returned piece spans both halves.
    Piece image(mesh);
    AppendCopy(mesh, mesh, firstVertex, firstIndex);
    image.Scaled({-1, 1, 1});
    return *this;
}

Model::Piece Model::Box(Vec3 size, Color color, float rounding) {
    const Piece piece(mesh);
    // Limited to half the shortest side, beyond which `core` would turn negative.
    const float radius = std::min({rounding, size.x / 2, size.y / 2, size.z / 2});
    const Vec3 core = size / 2 - kOne * radius;
    // Each side is a grid whose outer cells bend half way around the edge.
    const std::vector<float> stops = radius > 0 ? std::vector<float>{-2, -1, 1, 2} : std::vector<float>{-1, 1};
    for (const Vec3 out : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) {
        const Vec3 up = out.y == 0 ? kUp : kForward, right = Cross(out, up);
        for (const float v : stops) {
            for (const float u : stops) {
                const float flatU = Clamp(u, -1, 1), flatV = Clamp(v, -1, 1);
                // The outer stops, at 2 and -2, lean the normal 45 degrees towards the next side,
                // so neighbours meet on the same points with the same normals. For a unit box with
                // rounding 0.1, the middle of an edge lies at 0.4 + 0.1 * 0.71 = 0.47 on both
                // axes.
                const Vec3 normal = Normalized(out + right * (u - flatU) + up * (v - flatV));
                mesh.vertices.push_back({Scale(out + right * flatU + up * flatV, core) + normal * radius,
                                         normal,
                                         {(flatU + 1) / 2, (flatV + 1) / 2},
                                         ToColor32(color)});
            }
        }
        JoinGrid(mesh, stops.size(), stops.size());
    }
    return piece;
}

Model::Piece Model::Ball(float radius, Color color, int sides) {
    std::vector<Vec2> profile;
    // Half a circle from the bottom pole to the top one, in about two thirds as many steps as
    // there are sides: 14 sides give 9.
    AddArc(profile, {}, radius, -0.25f, 0.25f, std::max(sides * 2 / 3, 4));
    return Lathe(profile, color, sides);
}

Model::Piece Model::Cylinder(float radius, float height, Color color, int sides, float rounding) {
    // The 0.99 keeps a sliver of flat cap inside the rounded edge.
    const float edge = std::min({rounding, radius * 0.99f, height / 2});
    if (edge <= 0) return Cone(radius, radius, height, color, sides);
    std::vector<Vec2> profile{{0, -height / 2}};
    AddArc(profile, {radius - edge, edge - height / 2}, edge, -0.25f, 0, 2);
    AddArc(profile, {radius - edge, height / 2 - edge}, edge, 0, 0.25f, 2);
    profile.push_back({0, height / 2});
    return Lathe(profile, color, sides);
}

Model::Piece Model::Cone(float bottomRadius, float topRadius, float height, Color color, int sides) {
    std::vector<Vec2> profile{{0, -height / 2}, {bottomRadius, -height / 2}, {topRadius, height / 2}, {0, height / 2}};
    // A radius of 0 makes an end point coincide with its neighbour on the axis; the duplicate
    // goes, for the same reason as in AddArc.
    profile.erase(std::unique(profile.begin(), profile.end()), profile.end());
    return Lathe(profile, color, sides);
}

Model::Piece Model::Capsule(float radius, float height, Color color, int sides) {
    // A height below twice the radius gives a plain ball, taller than was asked for.
    const float half = std::max(height / 2 - radius, 0.0f);
    std::vector<Vec2> profile;
    AddArc(profile, {0, -half}, radius, -0.25f, 0, std::max(sides / 3, 2));
    AddArc(profile, {0, half}, radius, 0, 0.25f, std::max(sides / 3, 2));
    return Lathe(profile, color, sides);
}

Model::Piece Model::Torus(float radius, float thickness, Color color, int sides) {
    std::vector<Vec2> profile;
    // Starts and ends on the inner side and passes the bottom first, so the outside of the tube
    // stays on the right of the path, as Lathe needs.
    AddArc(profile, {radius, 0}, thickness / 2, -0.5f, 0.5f, 8);
    return Lathe(profile, color, sides);
}

Model::Piece Model::Rod(Vec3 from, Vec3 to, float radius, Color color, int sides) {
    // The added 2 * radius puts the centres of the round ends on the two points: for points 0.2
    // apart and a radius of 0.065 the capsule is 0.33 high.
    return Capsule(radius, Distance(from, to) + 2 * radius, color, sides)
        .Placed(Pose{(from + to) / 2, Quat::FromTo(kUp, to - from)});
}

Model::Piece Model::Lathe(const std::vector<Vec2>& profile, Color color, int sides) {
    const Piece piece(mesh);
    const auto outwardOf = [&](std::size_t segment) {
        const Vec2 along = profile[segment + 1] - profile[segment];
        // The right-hand side of the path: a segment going straight up faces away from the axis. A
        // profile listed from the top down would face inwards.
        return Vec2{along.y, -along.x} / std::max(Length(along), 1e-12f);
    };
    std::uint32_t rings = 0;
    const auto addRing = [&](std::size_t point, Vec2 outward) {
        // The first column is repeated at the end, since the seam needs both u = 0 and u = 1.
        for (int side = 0; side <= sides; ++side) {
            const Vec2 around = OnCircle(Share(side, sides));
            mesh.vertices.push_back(
                {{profile[point].x * around.x, profile[point].y, profile[point].x * around.y},
                 Normalized(Vec3{outward.x * around.x, outward.y, outward.x * around.y}),
                 {Share(side, sides), Share(static_cast<int>(point), static_cast<int>(profile.size()) - 1)},
                 ToColor32(color)});
        }
        ++rings;
    };
    for (std::size_t point = 0; point < profile.size() && profile.size() > 1; ++point) {
        // The end points have only one segment, which serves as both, so they get a single ring.
        // The size check in the loop keeps size() - 2 from wrapping.
        const Vec2 below = outwardOf(point > 0 ? point - 1 : 0), above = outwardOf(std::min(point, profile.size() - 2));
        // A gentle bend shares one ring with a blended normal. A sharp one gets two rings in the
        // same place, each with its own normal, and JoinGrid drops the empty band between them. On
        // a cylinder the cap and wall normals have a dot product of 0, so the rim stays crisp.
        if (Dot(below, above) > kSharpBendCosine) {
            addRing(point, below + above);
        } else {
            addRing(point, below);
            addRing(point, above);
        }
    }
    JoinGrid(mesh, rings, sides + 1);
    return piece;
}

Model::Piece Model::Extrusion(std::vector<Vec2> outline, float thickness, Color color) {
    const Piece piece(mesh);
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) area += Turn({}, outline[i], outline[(i + 1) % outline.size()]);
    // A positive sum means the outline runs counterclockwise, and Triangulate takes clockwise
    // ones, so callers may list points either way.
    if (area > 0) std::ranges::reverse(outline);
    const auto front = [&](Vec2 p) { return Vec3{p.x, p.y, -thickness / 2}; };
    const auto back = [&](Vec2 p) { return Vec3{p.x, p.y, thickness / 2}; };
    for (const auto& [a, b, c] : Triangulate(outline)) {
        AddFace(std::array{front(a), front(b), front(c)}, color);
        // The reversed order makes this face look towards +z. With a thickness of 0 the two lie
        // back to back and the loop below adds no walls.
        AddFace(std::array{back(c), back(b), back(a)}, color);
    }
    for (std::size_t i = 0; i < outline.size() && thickness > 0; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        Quad(front(a), back(a), back(b), front(b), color);
    }
    return piece;
}

// The profile runs inwards, which puts up on its right-hand side; listed the other way, the disc
// would face down.
Model::Piece Model::Disc(float radius, Color color, int sides) { return Lathe({{radius, 0}, {0, 0}}, color, sides); }

Model::Piece Model::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    const Piece piece(mesh);
    AddFace(std::array{a, b, c, d}, color);
    return piece;
}

Model::Piece Model::Add(const Model& other) {
    // Taken before the copy, so later steps move the whole added model as one.
    const Piece piece(mesh);
    AppendCopy(mesh, other.mesh, 0, 0);
    return piece;
}

void Model::AddFace(std::span<const Vec3> corners, Color color) {
    constexpr Vec2 kUvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The cross product of the diagonals. For a triangle back() is also corners[2], so the same
    // formula serves three corners and four; kUvs allows no more than four.
    const Vec3 across = Cross(corners[2] - corners[0], corners.back() - corners[1]);
    // Triangulate may hand over a triangle without area, whose normal would otherwise be a
    // division by zero.
    const Vec3 normal = across == Vec3{} ? kUp : across / Length(across);
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::uint32_t i = 0; i < corners.size(); ++i) {
        mesh.vertices.push_back({corners[i], normal, kUvs[i], ToColor32(color)});
        // A fan around the first corner: a quad becomes 0, 1, 2 and 0, 2, 3.
        if (i >= 2) mesh.indices.insert(mesh.indices.end(), {first, first + i - 1, first + i});
    }
}

MeshPtr Model::ToMesh() const {
    // A copy, so the model can go on growing without changing meshes already handed out.
    auto finished = std::make_shared<Mesh>(mesh);
    finished->Apply();
    return finished;
}

std::vector<Vec2> StarOutline(float outerRadius, float innerRadius, int points) {
    std::vector<Vec2> outline;
    for (int i = 0; i < 2 * points; ++i) {
        // Begins at the top, with tips at even steps and notches at odd ones; five points make ten
        // corners, 36 degrees apart.
        outline.push_back(OnCircle(0.25f + Share(i, 2 * points)) * (i % 2 ? innerRadius : outerRadius));
    }
    return outline;
}

std::vector<Vec2> ArrowOutline(float length, float width) {
    // The head takes at most 55% of the length, so a short, wide arrow keeps a shaft: length 1 and
    // width 1 put the neck at 0.5 - 0.55 = -0.05.
    const float tip = length / 2, neck = tip - std::min(width * 0.65f, length * 0.55f), shaft = width * 0.22f;
    return {{0, tip},       {width / 2, neck}, {shaft, neck},     {shaft, -tip},
            {-shaft, -tip}, {-shaft, neck},    {-width / 2, neck}};
}

MeshRenderer& Show(SceneObject& object, const Model& model) {
    auto& renderer = object.Add<MeshRenderer>();
    renderer.mesh = model.ToMesh();
    return renderer;
}

SceneObject& AddModel(SceneObject& parent, std::string name, const Model& model, Vec3 position, Vec3 euler) {
    return Show(parent.CreateChild(std::move(name), position, euler), model).object();
}

SceneObject& AddModel(Scene& scene, std::string name, const Model& model, Vec3 position, Vec3 euler) {
    return Show(scene.Create(std::move(name), position, euler), model).object();
}

}  // namespace tk::scenes
