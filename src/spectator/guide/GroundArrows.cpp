/*
 * Points the player to targets from a spot on the ground. GroundArrowMesh casts one ray per frame
 * through a set place in the view and lays a textured strip from there to each of two targets;
 * GroundToTargetArrow runs a line from the ground under the pointer to one target. Both hide their
 * arrows when the first thing the ray hits is not tagged ground.
 */
#include "spectator/guide/GroundArrows.h"

#include "platform/input/Input.h"

namespace tk::spectator {
namespace {

std::optional<RayHit> GroundUnder(const Camera& camera, Vec2 screenPoint, std::string_view groundTag) {
    const auto hit = Raycast(camera.ScreenPointToRay(screenPoint));
    return hit && hit->collider->HasTag(groundTag) ? hit : std::nullopt;
}

}  // namespace

void BuildStrip(Mesh& mesh, Vec3 from, Vec3 to, float width, float textureAspect) {
    mesh.Clear();
    const float length = Distance(from, to);
    // Below this length there is no usable direction. The mesh then stays empty, and Apply still
    // runs so that the old strip goes.
    if (length >= 0.001f) {
        const Vec3 side = Normalized(Cross(kUp, (to - from) / length)) * (width / 2);
        // One repeat covers aspect times width: length 10, width 0.5 and aspect 2 give 10 repeats.
        // A strip shorter than one repeat still shows the whole texture, squeezed.
        const float repeats = std::max(length / std::max(textureAspect * width, 0.01f), 1.0f);
        mesh.vertices = {{from - side, kUp, {0, 0}},
                         {from + side, kUp, {0, 1}},
                         {to - side, kUp, {repeats, 0}},
                         {to + side, kUp, {repeats, 1}}};
        mesh.indices = {0, 1, 2, 2, 1, 3};
    }
    mesh.Apply();
}

void GroundArrowMesh::Awake() {
    Instance = this;
    mr1 = AddStrip("ArrowStrip_Target1", mesh1, materialTarget1);
    mr2 = AddStrip("ArrowStrip_Target2", mesh2, materialTarget2);
}

MeshRenderer& GroundArrowMesh::AddStrip(const std::string& name, const MeshPtr& mesh, const MaterialPtr& material) {
    auto& strip = object().CreateChild(name).Add<MeshRenderer>();
    strip.mesh = mesh;
    if (material) strip.material = material;
    strip.SetEnabled(false);
    return strip;
}

void GroundArrowMesh::Update() {
    hit.reset();
    if (cam) {
        const Rect view = cam->PixelRect();
        hit = GroundUnder(*cam, view.Min() + Scale({0.5f, bottomScreenOffset}, view.Size()), groundTag);
    }
    Draw(*mr1, Target1);
    Draw(*mr2, Target2);
}

void GroundArrowMesh::Draw(MeshRenderer& strip, const Ref<Transform>& target) const {
    const bool shown = hit && target && target->object().IsActive();
    strip.SetEnabled(shown);
    if (!shown) return strip.mesh->Clear();
    const Vec3 start = hit->point + kUp * yOffset;
    const Vec2 texels = strip.material->texture ? strip.material->texture->Size() : Vec2{1, 1};
    // The target's height is replaced by the start's, so the strip lies level.
    BuildStrip(*strip.mesh, start, {target->Position().x, start.y, target->Position().z}, stripWidth,
               texels.x / texels.y);
}

void GroundToTargetArrow::Awake() {
    if (!line) line = object().Get<LineRenderer>();
    if (!line) return;
    line->useWorldSpace = true;
    line->loop = false;
    line->facing = LineFacing::ObjectZ;
    line->points.resize(2);
    line->SetEnabled(false);
}

void GroundToTargetArrow::Update() {
    if (!cam || !Target || !line) return;
    hit = GroundUnder(*cam, Input::Current().PointerPosition(), groundTag);
    line->SetEnabled(hit.has_value());
    if (!hit) return;
    line->points = {hit->point + kUp * yOffset, Target->Position() + kUp * yOffset};

    Vec3 ahead = ProjectOnPlane(cam->transform().Forward(), kUp);
    // A camera looking straight down has no level forward direction, so its up vector gives the
    // heading.
    if (LengthSquared(ahead) < 0.0001f) ahead = ProjectOnPlane(cam->transform().Up(), kUp);
    line->transform().SetRotation(Quat::LookRotation(Normalized(ahead)));
    const float length = std::max(Distance(line->points[0], line->points[1]), 0.001f);
    // An arrow is never longer than the line: with a set length of 1, a line of 0.4 gets 0.4 and
    // one of 5 gets 1.
    line->textureLength = std::min(std::max(arrowWorldLength, 0.01f), length);
}

}  // namespace tk::spectator
