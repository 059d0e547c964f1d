#pragma once

#include <vector>

#include "platform/render/Texture.h"

namespace tk {

struct OverlayVertex {
    Vec2 position;  ///< pixels from the lower left
    Vec2 uv;
    Color32 color{255, 255, 255, 255};
};

/// The flat triangles that are blended over the scene, in the order added. Either winding is drawn.
class Overlay {
public:
    /// A run of triangles with one texture; none is plain white.
    struct Batch {
        TexturePtr texture;
        std::size_t first = 0, count = 0;
    };

    void AddTriangle(const TexturePtr& texture, const OverlayVertex& a, const OverlayVertex& b, const OverlayVertex& c);
    void Clear();

    const std::vector<OverlayVertex>& Vertices() const { return vertices; }
    const std::vector<Batch>& Batches() const { return batches; }

private:
    std::vector<OverlayVertex> vertices;
    std::vector<Batch> batches;
};

}  // namespace tk
