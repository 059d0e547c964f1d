#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/render/Texture.h"

namespace tk::test {

/// What the graphics device holds of a texture: like the renderer's copy, it is renewed only when the texture has
/// been applied since the last frame that was drawn.
class Uploaded {
public:
    explicit Uploaded(TexturePtr texture) : texture(std::move(texture)) { Draw(); }

    /// Draws a frame, and returns what it showed.
    std::span<const Color32> Pixels() {
        Draw();
        return pixels;
    }

private:
    void Draw() {
        if (version == texture->Version()) return;
        version = texture->Version();
        pixels.assign(texture->Pixels().begin(), texture->Pixels().end());
    }

    TexturePtr texture;
    std::uint32_t version = 0;
    std::vector<Color32> pixels;
};

}  // namespace tk::test
