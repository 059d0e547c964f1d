#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace tk::scenes {

/// Toy shapes in flat colours, merged into one mesh. Each shape starts centred on the origin, upright along y, and
/// is then put in place by steps that apply in the order written:
///
///     Model cart;
///     cart.Box({1, 0.4f, 2}, kTomato, 0.1f).At({0, 0.5f, 0});
///     cart.Cylinder(0.3f, 0.2f, kInk).Turned({0, 0, 90}).At({0.6f, 0.3f, 0.7f}).Mirrored();
///     AddModel(parent, "Cart", cart);
class Model {
public:
    /// The shape that was added last.
    class Piece {
    public:
        Piece At(Vec3 offset) { return Apply(Mat4::Compose(offset)); }
        Piece Placed(const Pose& pose) { return Apply(Mat4::Compose(pose.position, pose.rotation)); }
        Piece Turned(Vec3 euler) { return Placed({{}, Quat::Euler(euler)}); }
        Piece Scaled(Vec3 factors) { return Apply(Mat4::Scaling(factors)); }
        Piece Scaled(float factor) { return Scaled(kOne * factor); }
        /// Adds its mirror image across x = 0; later steps move both.
        Piece Mirrored();
        /// Lit like level ground whichever way it faces, so that a sign keeps its full colour.
        Piece Sunlit();
        Piece Apply(const Mat4& matrix);

    private:
        friend class Model;
        explicit Piece(Mesh& whole)
            : mesh(whole), firstVertex(whole.vertices.size()), firstIndex(whole.indices.size()) {}

        Mesh& mesh;
        std::size_t firstVertex, firstIndex;
    };

    /// `rounding` is the radius of its edges.
    Piece Box(Vec3 size, Color color, float rounding = 0);
    Piece Ball(float radius, Color color, int sides = 14);
    Piece Cylinder(float radius, float height, Color color, int sides = 14, float rounding = 0);
    Piece Cone(float bottomRadius, float topRadius, float height, Color color, int sides = 12);
    /// `height` includes the round ends.
    Piece Capsule(float radius, float height, Color color, int sides = 10);
    /// Lies flat, like a ring on a table.
    Piece Torus(float radius, float thickness, Color color, int sides = 20);
    /// A capsule whose round ends are centred on two points.
    Piece Rod(Vec3 from, Vec3 to, float radius, Color color, int sides = 8);
    /// Spins (radius, height) points, listed from the bottom up, around y. Bends sharper than 50 degrees stay edges.
    Piece Lathe(const std::vector<Vec2>& profile, Color color, int sides = 14);
    /// An outline in the xy plane, which may be concave, given thickness along z.
    Piece Extrusion(std::vector<Vec2> outline, float thickness, Color color);
    /// Flat and facing up.
    Piece Disc(float radius, Color color, int sides = 20);
    /// Corners clockwise from the front, starting at the lower left of its texture.
    Piece Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
    Piece Add(const Model& other);

    bool IsEmpty() const { return mesh.indices.empty(); }
    MeshPtr ToMesh() const;

private:
    void AddFace(std::span<const Vec3> corners, Color color);

    Mesh mesh;
};

std::vector<Vec2> StarOutline(float outerRadius, float innerRadius, int points = 5);
/// Points along +y.
std::vector<Vec2> ArrowOutline(float length, float width);

/// Shows the model on an object that exists already.
MeshRenderer& Show(SceneObject& object, const Model& model);
/// A new object that shows the model.
SceneObject& AddModel(SceneObject& parent, std::string name, const Model& model, Vec3 position = {}, Vec3 euler = {});
SceneObject& AddModel(Scene& scene, std::string name, const Model& model, Vec3 position = {}, Vec3 euler = {});

}  // namespace tk::scenes
