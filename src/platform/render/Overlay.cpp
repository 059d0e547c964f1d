/*
 * Gathers triangles into batches, starting a new one only when the texture differs from the last,
 * which keeps the order added.
 */
#include "platform/render/Overlay.h"

namespace tk {

void Overlay::AddTriangle(const TexturePtr& texture, const OverlayVertex& a, const OverlayVertex& b,
                          const OverlayVertex& c) {
    if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, vertices.size()});
    vertices.insert(vertices.end(), {a, b, c});
    batches.back().count += 3;
}

void Overlay::Clear() {
    vertices.clear();
    batches.clear();
}

}  // namespace tk
