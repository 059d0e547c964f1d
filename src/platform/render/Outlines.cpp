#include "platform/render/Outlines.h"

namespace tk {
namespace {

constexpr int kStamps = 8;
constexpr float kWidth = 0.014f;  // of half the view's height
/// The rim is drawn this much nearer, so that the ground does not cut off its lower edge.
constexpr float kNearer = 0.97f;

Material FlatColor(Color color) {
    Material material;
    material.color = kBlack;
    material.lit = false;
    material.blend = Blend::Alpha;  // which leaves the depth alone, for the thing itself to be drawn over it
    material.SetKeyword("_EMISSION", true);
    material.SetColor("_EmissionColor", color);
    return material;
}

}  // namespace

const Material* OutlineMaterial(Layer layer) {
    static const Layer white = LayerNamed("Outline"), red = LayerNamed("OutlineRed");
    static const Material whiteRim = FlatColor(kWhite), redRim = FlatColor({1, 0.1f, 0.1f});
    return layer == white ? &whiteRim : layer == red ? &redRim : nullptr;
}

void DrawOutlined(std::span<const OutlinedCall> things, const View& view, Graphics& graphics) {
    // Stamping the shape in a ring around its place works for any mesh, however sharp its edges.
    const Mat4 nearer = Mat4::Compose(view.eye.position * (1 - kNearer), {}, kOne * kNearer);
    for (const auto& [call, rim] : things) {
        const float distance = Distance(view.eye.position, call.toWorld.Point(call.mesh->GetBounds().Center()));
        const float width = kWidth * distance / view.projection.columns[1].y;
        for (int i = 0; i < kStamps; ++i) {
            const Vec3 shift = view.eye.rotation * Quat::Euler(0, 0, i * 360.0f / kStamps) * kRight * width;
            graphics.Draw({call.mesh, rim, nearer * Mat4::Compose(shift) * call.toWorld});
        }
    }
    for (const OutlinedCall& thing : things) graphics.Draw(thing.call);
}

}  // namespace tk
