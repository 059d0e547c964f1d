#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/render/Texture.h"
#include "platform/render/Typeface.h"

namespace tk {

/// The characters of a UTF-8 text. A broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);

/// A device's letters and colour pictures, drawn on demand into shared textures.
class Font {
public:
    /// `box` is in pixels from the pen on the baseline.
    struct Glyph {
        Sprite sprite;
        Rect box;
    };

    static Font& Current();

    bool IsPicture(char32_t character) { return MetricsOf(character).picture; }
    /// In ems.
    float Advance(char32_t character) { return MetricsOf(character).advance; }
    float Width(std::u32string_view line);

    /// `size` is the em in pixels. A letter is white, and fattened by `outline` pixels.
    const Glyph& GlyphFor(char32_t character, int size, int outline = 0);
    /// A picture in a texture of its own.
    Sprite Picture(char32_t character);

private:
    struct Metrics {
        float advance = 0;
        bool picture = false;
    };

    const Metrics& MetricsOf(char32_t character);
    Sprite Store(const GlyphPixels& glyph);

    std::unordered_map<char32_t, Metrics> metrics;
    std::map<std::tuple<char32_t, int, int>, Glyph> glyphs;
    std::map<char32_t, Sprite> pictures;
    TexturePtr page;
    int penX = 0, penY = 0, shelfHeight = 0, pagesFilled = 0;
};

/// The colour picture of one emoji, 128 pixels square: `Emoji("🏁")`. Joined sequences and flags show their first
/// character only. An empty text gives an empty sprite.
Sprite Emoji(std::string_view emoji);

}  // namespace tk
