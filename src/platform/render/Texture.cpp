/*
 * Holds pixels in one array, bottom row first, and converts them from and to image files, whose
 * top row comes first. Width and height are at least 1, so there is always a pixel to read.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "platform/device/Files.h"

namespace tk {

Texture::Texture(int columns, int rows, Color32 fill)
    : width(std::max(columns, 1)), height(std::max(rows, 1)), pixels(static_cast<std::size_t>(width) * height, fill) {}

void Texture::Resize(int columns, int rows) {
    width = std::max(columns, 1);
    height = std::max(rows, 1);
    // Pixels keep their index, not their place: when the width goes from 4 to 2, the one at (0, 1)
    // moves to (0, 2).
    pixels.resize(static_cast<std::size_t>(width) * height);
}

// Coordinates outside give the nearest edge pixel, which Sample relies on; SetPixel ignores them
// instead.
Color32 Texture::GetPixel(int x, int y) const {
    return pixels[std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1)];
}

void Texture::SetPixel(int x, int y, Color32 pixel) {
    if (x >= 0 && x < width && y >= 0 && y < height) pixels[y * width + x] = pixel;
}

Color Texture::Sample(Vec2 uv) const {
    // Pixel centres lie at halves: u = 0.5 across 4 pixels gives 1.5, an even mix of pixels 1 and
    // 2. At u = 0 it is -0.5, and both neighbours clamp to pixel 0.
    const Vec2 at = Scale({Clamp01(uv.x), Clamp01(uv.y)}, Size()) - Vec2{0.5f, 0.5f};
    const Vec2 corner{std::floor(at.x), std::floor(at.y)};
    const int x = static_cast<int>(corner.x), y = static_cast<int>(corner.y);
    const auto row = [&](int r) { return Lerp(ToColor(GetPixel(x, r)), ToColor(GetPixel(x + 1, r)), at.x - corner.x); };
    return Lerp(row(y), row(y + 1), at.y - corner.y);
}

std::string Texture::EncodePng() const {
    std::string png;
    const auto append = [](void* out, void* bytes, int count) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), count);
    };
    // A PNG starts with its top row, hence the negative stride.
    stbi_write_png_to_func(append, &png, width, height, 4, &pixels[pixels.size() - width], -width * 4);
    return png;
}

TexturePtr ReadPng(const std::filesystem::path& path) {
    int width = 0, height = 0;
    // Asks for 4 channels whatever the file has, to match the 4 bytes of a pixel copied below.
    const std::unique_ptr<stbi_uc, void (*)(void*)> bytes(stbi_load(path.c_str(), &width, &height, nullptr, 4),
                                                          stbi_image_free);
    if (!bytes) return nullptr;
    auto texture = std::make_shared<Texture>(width, height);
    const auto rowLength = static_cast<std::size_t>(width);
    for (int y = 0; y < height; ++y) {
        void* row = &texture->Pixels()[y * rowLength];
        std::memcpy(row, bytes.get() + (height - 1 - y) * rowLength * 4, rowLength * 4);
    }
    return texture;
}

// Throws where ReadPng returns null, so the result is never null.
TexturePtr LoadTexture(std::string_view assetName) {
    const auto path = AssetPath(assetName);
    if (TexturePtr texture = ReadPng(path)) return texture;
    throw MissingAsset("the asset " + path.string() + " is not a picture");
}

}  // namespace tk
