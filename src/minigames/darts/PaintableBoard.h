#pragma once

#include <optional>
#include <vector>

#include "minigames/darts/Darts.h"

namespace tk::minigames {

/// A board that remembers which paint covers each texel, and mixes paints where splats overlap. Its object has the
/// renderer that shows it.
class PaintableBoard : public Component {
public:
    int textureWidth = 1024, textureHeight = 1024;
    Color baseColor = kWhite;
    std::vector<TexturePtr> splatMasks;  ///< Their alpha is the shape.
    int brushSize = 55;                  ///< texels across a splat, before scaling
    float alphaCutoff = 0.35f;
    /// With the mixture that a splat made most of, when that is more than a fleck.
    Event<PaintType> onMixed;

    /// Stamps a random mask at a random angle, give or take a fifth in size.
    void PaintAtUV(Vec2 uv, PaintType type, float sizeMultiplier = 1);
    void ClearBoard();
    static PaintType MixPaintTypes(PaintType under, PaintType over);
    Color GetColorForType(PaintType type) const;

    /// Null until the board wakes.
    const TexturePtr& Picture() const { return paintTexture; }

private:
    void Awake() override;

    TexturePtr paintTexture;
    Ref<Renderer> rend;
    std::vector<std::optional<PaintType>> paintTypeMap;
};

}  // namespace tk::minigames
