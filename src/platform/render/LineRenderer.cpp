/*
 * Builds a line as a flat ribbon of quads, afresh for each view. MeshFor walks the points, lays an
 * edge across the path at each and joins it to the one before, coloured through ColorAt. Its calls
 * share one `ribbon`, so a returned mesh keeps its shape only until the next call.
 */
#include "platform/render/LineRenderer.h"

namespace tk {

LineRenderer::LineRenderer() {
    material->lit = false;
    material->blend = Blend::Alpha;
    material->doubleSided = true;
}

Color LineRenderer::ColorAt(float share) const {
    if (gradient) return gradient->Evaluate(share);
    if (colors.empty()) return kWhite;
    // Four colours at share 0.5 give place 1.5, midway between the second and the third.
    const float place = share * static_cast<float>(colors.size() - 1);
    const auto before = static_cast<std::size_t>(place);
    return Lerp(colors[before], colors[std::min(before + 1, colors.size() - 1)], place - static_cast<float>(before));
}

MeshPtr LineRenderer::MeshFor(const View& view) {
    if (points.size() < 2) return nullptr;
    // A loop of three points has `last` = 3, and point 3 wraps round to point 0 to close it.
    const std::size_t last = loop ? points.size() : points.size() - 1;
    const auto pointAt = [&](std::size_t i) {
        const Vec3 point = points[i % points.size()];
        return useWorldSpace ? point : transform().ToWorld(point);
    };
    const bool alongZ = facing == LineFacing::ObjectZ;
    const Vec3 normal = alongZ ? transform().Forward() : kUp;
    ribbon->Clear();
    Vertex left, right;
    float travelled = 0;
    for (std::size_t i = 0; i <= last; ++i) {
        const Vec3 here = pointAt(i), before = pointAt(i > 0 ? i - 1 : 0), after = pointAt(std::min(i + 1, last));
        if (!IsFinite(here)) return nullptr;
        const float share = static_cast<float>(i) / static_cast<float>(last);
        const Vec3 face = alongZ ? normal : Normalized(view.eye.position - here);
        // The direction from neighbour to neighbour evens out a corner, and both quads that meet
        // there share this edge.
        const Vec3 across = Normalized(Cross(Normalized(after - before), face));
        const Vec3 half = across * (Lerp(startWidth, endWidth, share) / 2);
        const Color32 color = ToColor32(ColorAt(share));
        travelled += Distance(before, here);
        const Vertex nextLeft{here - half, normal, {travelled / textureLength, 0}, color};
        const Vertex nextRight{here + half, normal, {travelled / textureLength, 1}, color};
        if (i > 0) ribbon->AddQuad(left, nextLeft, nextRight, right);
        left = nextLeft;
        right = nextRight;
    }
    ribbon->Apply();
    return ribbon;
}

}  // namespace tk
