/*
 * Stores what a surface is drawn with and answers for it by property name. The alias names lead to
 * plain fields, while other colours and the numbers live in maps. Picture picks the texture to
 * draw: the material's own, or a mask built from a bound buffer and cached until the buffer or the
 * size changes.
 */
#include "platform/render/Material.h"

namespace tk {
namespace {

bool NamesColor(std::string_view name) { return name == "_BaseColor" || name == "_Color"; }
bool NamesTexture(std::string_view name) { return name == "_BaseMap" || name == "_MainTex"; }

}  // namespace

// The texture names count as present even while no texture is set.
bool Material::HasProperty(std::string_view name) const {
    return NamesColor(name) || NamesTexture(name) || floats.contains(name) || colors.contains(name);
}

Color Material::GetColor(std::string_view name) const {
    if (NamesColor(name)) return color;
    const auto found = colors.find(name);
    return found == colors.end() ? kBlack : found->second;
}

void Material::SetColor(std::string_view name, Color value) {
    (NamesColor(name) ? color : colors[std::string(name)]) = value;
}

float Material::GetFloat(std::string_view name) const {
    const auto found = floats.find(name);
    return found == floats.end() ? 0 : found->second;
}

void Material::SetTexture(std::string_view name, TexturePtr value) {
    if (NamesTexture(name)) texture = std::move(value);
}

void Material::SetKeyword(std::string_view keyword, bool on) {
    if (on) {
        keywords.emplace(keyword);
    } else {
        keywords.erase(std::string(keyword));
    }
}

const TexturePtr& Material::Picture() const {
    const auto bound = shader == Shader::Mask ? buffers.find("_SegmentationBuffer") : buffers.end();
    if (bound == buffers.end()) return texture;
    const FloatBuffer& buffer = *bound->second;
    // An unset size reads as 0 and is raised to 1.
    const int width = std::max(RoundToInt(GetFloat("_ResolutionX")), 1);
    const int height = std::max(RoundToInt(GetFloat("_ResolutionY")), 1);
    // A new size needs a new texture; at the same size the old one is refilled unless the buffer's
    // address and version both match.
    if (!mask || mask->Width() != width || mask->Height() != height) {
        mask = std::make_shared<Texture>(width, height);
    } else if (maskVersion == std::pair(&buffer, buffer.Version())) {
        return mask;
    }
    maskVersion = {&buffer, buffer.Version()};
    const std::span<Color32> pixels = mask->Pixels();
    for (std::size_t i = 0; i < std::min(pixels.size(), buffer.Values().size()); ++i) {
        // The cast drops the fraction: 0.5 gives 127.5, stored as 127.
        pixels[i] = {255, 255, 255, static_cast<std::uint8_t>(Clamp01(buffer.Values()[i]) * 255)};
    }
    mask->Apply();
    return mask;
}

MaterialPtr LitMaterial(Color color, TexturePtr texture) {
    return std::make_shared<Material>(
        Material{.color = color, .texture = std::move(texture), .blend = color.a < 1 ? Blend::Alpha : Blend::Opaque});
}

MaterialPtr UnlitMaterial(Color color, TexturePtr texture) {
    MaterialPtr material = LitMaterial(color, std::move(texture));
    material->lit = false;
    // Asks the field, because the parameter has been moved from.
    if (material->texture) material->blend = Blend::Alpha;
    return material;
}

}  // namespace tk
