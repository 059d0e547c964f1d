#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/FloatBuffer.h"
#include "platform/render/Texture.h"

namespace tk {

enum class Blend { Opaque, Alpha, Additive };

/// Mask takes its picture from the buffer "_SegmentationBuffer": "_ResolutionX" by "_ResolutionY" opacities, the
/// bottom row first.
enum class Shader { Standard, Mask };

/// How a surface looks: vertex colour x `color` x `texture`, lit by sun and sky.
///
/// The named properties that drawing obeys:
///   "_BaseColor", "_Color"   `color`
///   "_BaseMap", "_MainTex"   `texture`
///   "_EmissionColor"         added to the lit colour while the keyword "_EMISSION" is on
///   "_DisloveLevel"          eats the surface away, from whole at 0 to gone at 3
///   "_TextureIndex"          which of the `textureCells` pictures, side by side in `texture`, is shown
///   "_Rotation"              degrees that the sky's clouds have turned
class Material {
public:
    Shader shader = Shader::Standard;
    Color color = kWhite;
    TexturePtr texture;
    int textureCells = 1;
    Blend blend = Blend::Opaque;
    bool lit = true;
    bool doubleSided = false;
    /// Drawn over everything else that its camera sees.
    bool onTop = false;

    bool HasProperty(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { floats[std::string(name)] = value; }
    /// A name that is none of the texture's changes nothing.
    void SetTexture(std::string_view name, TexturePtr value);

    bool HasKeyword(std::string_view keyword) const { return keywords.contains(keyword); }
    void SetKeyword(std::string_view keyword, bool on);

    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::set<std::string, std::less<>> keywords;
    BoundBuffers buffers;

    /// What the shader draws with: `texture`, or the mask as its buffer stands now.
    const TexturePtr& Picture() const;
    // Picture's cache.
    mutable TexturePtr mask;
    mutable std::pair<const FloatBuffer*, std::uint32_t> maskVersion;
};

using MaterialPtr = std::shared_ptr<Material>;

/// Both blend when the colour is see-through; an unlit material with a texture always does.
MaterialPtr LitMaterial(Color color = kWhite, TexturePtr texture = nullptr);
MaterialPtr UnlitMaterial(Color color = kWhite, TexturePtr texture = nullptr);

}  // namespace tk
