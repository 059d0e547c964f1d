#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"

namespace tk {

/// A picture in memory, with row 0 at the bottom. Changes reach the screen after Apply.
class Texture {
public:
    bool repeats = false;
    /// For pictures that are seen much smaller than they are, and seldom change.
    bool mipmaps = false;
    /// Otherwise the nearest texel is shown, unblended.
    bool smooth = true;

    Texture(int width, int height, Color32 fill = {0, 0, 0, 0});

    int Width() const { return width; }
    int Height() const { return height; }
    Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    std::span<Color32> Pixels() { return pixels; }
    std::span<const Color32> Pixels() const { return pixels; }

    /// Outside the picture, reads give the nearest edge and writes do nothing.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 pixel);
    /// Bilinear, at texture coordinates from 0 to 1.
    Color Sample(Vec2 uv) const;

    /// What the pixels hold after a change of size is unspecified.
    void Resize(int columns, int rows);
    void Apply() { ++version; }
    std::uint32_t Version() const { return version; }

    std::string EncodePng() const;

private:
    int width, height;
    std::vector<Color32> pixels;
    std::uint32_t version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

/// Null when the file is not a readable PNG.
TexturePtr ReadPng(const std::filesystem::path& path);
/// A picture from assets/. Throws MissingAsset.
TexturePtr LoadTexture(std::string_view assetName);

/// A texture, or a part of one.
struct Sprite {
    TexturePtr texture;
    Rect uv{0, 0, 1, 1};

    explicit operator bool() const { return texture != nullptr; }
    bool operator==(const Sprite&) const = default;
    Vec2 PixelSize() const { return texture ? Scale(texture->Size(), uv.Size()) : Vec2{}; }
};

}  // namespace tk
