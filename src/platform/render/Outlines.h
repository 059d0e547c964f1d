#pragma once

#include <span>

#include "platform/render/Graphics.h"
#include "platform/scene/Layer.h"

namespace tk {

/// The flat colour that rims objects on the layers "Outline" (white) and "OutlineRed"; null for any other layer.
const Material* OutlineMaterial(Layer layer);

struct OutlinedCall {
    DrawCall call;
    const Material* rim = nullptr;
};

/// Draws solid things with one rim of even width round all their silhouettes, after the view's other solid things.
void DrawOutlined(std::span<const OutlinedCall> things, const View& view, Graphics& graphics);

}  // namespace tk
