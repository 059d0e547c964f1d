#pragma once

#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

namespace tk::spectator {

/// Makes `mesh` a level strip between two points, with its texture repeating along it; empty when they coincide.
void BuildStrip(Mesh& mesh, Vec3 from, Vec3 to, float width, float textureAspect);

/// Draws arrows on the ground from just in front of the spectator to one or two targets. Its object belongs at the
/// world's origin, unturned and unscaled.
class GroundArrowMesh : public Component {
public:
    static inline Singleton<GroundArrowMesh> Instance;

    Ref<Camera> cam;
    std::string groundTag = "ground1";
    /// A target that is empty or inactive has no arrow.
    Ref<Transform> Target1, Target2;
    MaterialPtr materialTarget1, materialTarget2;
    float stripWidth = 0.6f;
    float yOffset = 0.02f;
    /// How far up the screen the arrows start, 0 to 1.
    float bottomScreenOffset = 0.15f;

    void SetTarget1(Transform* target) { Target1 = target; }
    void SetTarget2(Transform* target) { Target2 = target; }
    void NullTarget1() { Target1 = nullptr; }
    void NullTarget2() { Target2 = nullptr; }
    void EmptyTargets() { Target1 = Target2 = nullptr; }

private:
    void Awake() override;
    void Update() override;
    MeshRenderer& AddStrip(const std::string& name, const MeshPtr& mesh, const MaterialPtr& material);
    void Draw(MeshRenderer& strip, const Ref<Transform>& target) const;

    std::optional<RayHit> hit;
    MeshPtr mesh1 = std::make_shared<Mesh>(), mesh2 = std::make_shared<Mesh>();
    Ref<MeshRenderer> mr1, mr2;
};

/// A line of arrows from the ground under the pointer to one target, its face turned along the camera's level forward.
class GroundToTargetArrow : public Component {
public:
    Ref<Camera> cam;
    Ref<Transform> Target;
    std::string groundTag = "ground1";
    Ref<LineRenderer> line;  ///< the one on this object, unless set
    float yOffset = 0.05f;
    float arrowWorldLength = 0.6f;  ///< of one repeat of the texture

private:
    void Awake() override;
    void Update() override;

    std::optional<RayHit> hit;
};

/// On a piece of ground: where the arrows lead while the spectator looks at it.
class PlaneCurrentTarget : public Component {
public:
    Ref<Transform> target1, target2;
};

}  // namespace tk::spectator
