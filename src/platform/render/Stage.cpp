/*
 * Draws a frame: the cameras in order of depth, then the overlay on top. For each camera, Gather
 * asks the renderers for meshes, drops what cannot be seen and sorts the rest into opaque,
 * outlined and see-through lists. DrawCamera draws these lists around the backdrop and empties
 * them for the next camera. The environment belongs to the loaded scene and is made on first
 * request.
 */
#include "platform/render/Stage.h"

#include <array>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace tk {
namespace {

/// True when the whole box lies beyond one of the six planes of the view.
bool IsOutside(const Bounds& box, const Mat4& toClip) {
    // In clip space a point is inside a plane while w + side * axis is at least 0. Adding the
    // absolute share of each half edge gives the best value that any corner reaches. With a centre
    // at -0.5, a reach of 0.2 leaves -0.3, so the box is out; a reach of 0.6 gives 0.1, so it
    // stays. A box that is outside the view but not wholly beyond one plane is kept.
    const Vec3 center = box.Center(), half = box.Size() / 2;
    const Vec4 middle = toClip * Vec4{center.x, center.y, center.z, 1};
    const std::array reach{toClip.columns[0] * half.x, toClip.columns[1] * half.y, toClip.columns[2] * half.z};
    for (const auto axis : {&Vec4::x, &Vec4::y, &Vec4::z}) {
        for (const float side : {-1.0f, 1.0f}) {
            float inside = middle.w + side * (middle.*axis);
            for (const Vec4& edge : reach) inside += std::abs(edge.w + side * (edge.*axis));
            if (inside < 0) return true;
        }
    }
    return false;
}

bool CoversTheScreen(const Camera* camera) {
    return camera->backdrop != Camera::Backdrop::None && camera->viewport == Rect{0, 0, 1, 1};
}

void DrawClouds(const View& view, float farClip, Graphics& graphics) {
    const Environment& environment = *view.environment;
    if (!environment.clouds) return;
    const Bounds& bounds = environment.clouds->GetBounds();
    // Puts the farthest corner of the bounds at nine tenths of the far clip: bounds that reach 3,
    // 4 and 0 have length 5, so a far clip of 100 gives a scale of 18.
    const float scale = 0.9f * farClip / Length(Max(-bounds.min, bounds.max));
    const Quat turn = Quat::Euler(0, environment.skyMaterial->GetFloat("_Rotation"), 0);
    graphics.Draw(
        {environment.clouds, environment.skyMaterial.get(), Mat4::Compose(view.eye.position, turn, kOne * scale)});
}

/// Shades the view softly towards its edges.
void DrawVignette(const View& view, float nearClip, Graphics& graphics) {
    constexpr int kSides = 24;
    const auto corner = [](int side, float radius, std::uint8_t alpha) {
        return Vertex{.position = Quat::Euler(0, 0, side * 360.0f / kSides) * kRight * radius,
                      .color = {20, 20, 50, alpha}};
    };
    const auto ring = std::make_shared<Mesh>();
    for (int i = 0; i < kSides; ++i) {
        // Radius 1 touches the edges of the view and its corners lie at about 1.414, so an outer
        // radius of 1.45 covers them, even along the flat sides of the ring.
        ring->AddQuad(corner(i, 0.85f, 0), corner(i, 1.45f, 110), corner(i + 1, 1.45f, 110), corner(i + 1, 0.85f, 0));
    }
    ring->Apply();
    const MaterialPtr shade = UnlitMaterial();
    shade->blend = Blend::Alpha;
    shade->doubleSided = shade->onTop = true;
    // At twice the near distance, clear of the near plane, half the view's width is that depth
    // divided by the projection's x scale, and likewise for the height.
    const Vec3 size = Vec3{1 / view.projection.columns[0].x, 1 / view.projection.columns[1].y, 1} * (2 * nearClip);
    graphics.Draw({ring, shade.get(), Inverse(view.worldToCamera) * Mat4::Compose(kForward * size.z, {}, size)});
}

}  // namespace

Environment& Stage::GetEnvironment() {
    // The holder dies with its scene, which is how the next scene comes to start afresh.
    if (!environmentHolder) {
        environmentHolder = Device::Current().scene.Create("Environment");
        environment = {};
    }
    return environment;
}

void Stage::Draw(Graphics& graphics) {
    const Screen& screen = Device::Current().screen;
    // Fired before the cameras are copied, so that what its listeners change still counts in this
    // frame.
    onBeforeDraw.Fire();
    graphics.BeginFrame(screen.width, screen.height);

    std::vector<Camera*> inOrder = cameras;
    std::ranges::stable_sort(inOrder, {}, &Camera::depth);
    // Cameras below the topmost one that fills the screen would be painted over, so they are
    // skipped. For a reverse iterator, base() - 1 is the forward iterator to the same element.
    const auto topmost = std::find_if(inOrder.rbegin(), inOrder.rend(), CoversTheScreen);
    if (topmost != inOrder.rend()) {
        inOrder.erase(inOrder.begin(), topmost.base() - 1);
    } else {
        // With no such camera, parts of the screen might stay unpainted, so all of it is first
        // filled with the horizon colour.
        const Environment& surroundings = GetEnvironment();
        graphics.BeginView({.pixels = {0, 0, screen.Size().x, screen.Size().y}, .environment = &surroundings},
                           &surroundings.skyHorizon);
    }
    for (const Camera* camera : inOrder) DrawCamera(*camera, graphics);

    overlay.Clear();
    onPaintOverlay.Fire(overlay);
    graphics.DrawOverlay(overlay);
    graphics.EndFrame();
}

void Stage::DrawCamera(const Camera& camera, Graphics& graphics) {
    const Mat4 worldToCamera = camera.WorldToCamera();
    const View view{camera.PixelRect(),
                    worldToCamera,
                    camera.Projection(),
                    {Inverse(worldToCamera).Point({}), camera.transform().Rotation()},
                    &GetEnvironment()};
    Gather(camera, view);

    const bool showsPicture = camera.backdrop == Camera::Backdrop::Picture && camera.backdropPicture;
    const bool showsSky = camera.backdrop == Camera::Backdrop::Sky;
    // A picture backdrop without a picture falls back to the plain colour.
    const bool filled = !showsPicture && !showsSky && camera.backdrop != Camera::Backdrop::None;
    graphics.BeginView(view, filled ? &camera.backdropColor : nullptr);
    for (const Sorted& item : opaque) graphics.Draw(item.call);
    if (showsPicture) graphics.DrawBackdrop(camera.backdropPicture);
    if (showsSky) {
        // The far clip is in camera units: if the camera matrix doubles lengths, 100 of them are
        // 50 in the world.
        DrawClouds(view, camera.farClip / Length(worldToCamera.Vector(kRight)), graphics);
        graphics.DrawSky();
    }
    // Rims leave no depth behind, so a backdrop drawn after them could paint over them.
    DrawOutlined(outlined, view, graphics);
    for (const Sorted& item : seeThrough) graphics.Draw(item.call);
    if (camera.postProcessing) DrawVignette(view, camera.nearClip, graphics);
    // Gather only appends, so anything left here would be drawn again by the next camera.
    outlined.clear();
    opaque.clear();
    seeThrough.clear();
}

void Stage::Gather(const Camera& camera, const View& view) {
    const Mat4 culling = camera.Culling();
    for (Renderer* renderer : renderers) {
        // Tested before MeshFor, so that no mesh is built for a layer this camera ignores.
        if (!renderer->material || !(camera.cullingMask & MaskOf(renderer->object().GetLayer()))) continue;
        MeshPtr mesh = renderer->MeshFor(view);
        if (!mesh || mesh->indices.empty()) continue;
        const Mat4 toWorld = renderer->InWorldSpace() ? Mat4{} : renderer->transform().Matrix();
        const float distance = Distance(view.eye.position, toWorld.Point(mesh->GetBounds().Center()));
        if (distance > renderer->drawDistance || IsOutside(mesh->GetBounds(), culling * toWorld)) continue;

        const Material& material = *renderer->material;
        const auto ownIndex = renderer->propertyBlock.find("_TextureIndex");
        const float index =
            ownIndex != renderer->propertyBlock.end() ? ownIndex->second : material.GetFloat("_TextureIndex");
        DrawCall call{std::move(mesh), &material, toWorld, RoundToInt(index), renderer->sortingOrder};
        // An opaque material that is on top joins the see-through list, which is drawn later and
        // sorts such things last.
        const bool solid = material.blend == Blend::Opaque && !material.onTop;
        const Material* rim =
            solid && camera.rendererIndex == 0 ? OutlineMaterial(renderer->object().GetLayer()) : nullptr;
        if (rim) {
            outlined.push_back({std::move(call), rim});
        } else {
            (solid ? opaque : seeThrough).push_back({std::move(call), distance});
        }
    }
    std::vector<DrawCall> sheets;
    onGatherSheets.Fire(camera.cullingMask, sheets);
    for (const DrawCall& sheet : sheets) {
        if (IsOutside(sheet.mesh->GetBounds(), culling * sheet.toWorld)) continue;
        // Measured to the sheet's origin, so that sheets at one place tie and the stable sort
        // keeps their order.
        seeThrough.push_back({sheet, Distance(view.eye.position, sheet.toWorld.Point({}))});
    }
    // Near surfaces first, so that hidden pixels are never shaded; a higher order puts a ground sheet last.
    std::ranges::sort(opaque, {}, [](const Sorted& item) { return std::pair(item.call.order, item.distance); });
    std::ranges::stable_sort(seeThrough, {}, [](const Sorted& item) {
        // The negated distance puts far things first: 9 comes before 5, and the nearer one blends
        // over it.
        return std::tuple(item.call.material->onTop, item.call.order, -item.distance);
    });
}

}  // namespace tk
