/*
 * Turns UTF-8 text into characters, and characters into sprites that the device's typeface draws
 * on first use. GlyphFor packs letters and inline pictures into shared pages through Store and
 * remembers them by character, size and outline. MetricsOf keeps the measures apart, so measuring
 * text fills no page. Picture gives each emoji its own texture outside the pages.
 */
#include "platform/render/Font.h"

#include <bit>
#include <stdexcept>

#include "platform/device/Device.h"

namespace tk {
namespace {

constexpr int kPageSize = 1024;
constexpr int kMostPages = 4;
// Sprites take in one clear pixel on each side, so a gap of three leaves one spare between
// neighbours.
constexpr int kGap = 3;
constexpr int kPictureSize = 128;
constexpr float kInlinePictureEms = 1.1f;
constexpr char32_t kReplacement = 0xFFFD;

Typeface& Face() {
    if (Typeface* face = Device::Current().Find<Typeface>()) return *face;
    throw std::logic_error("this device has no typeface");
}

bool IsInvisible(char32_t c) { return c < ' ' || c == 0x200D || c == 0xFE0E || c == 0xFE0F; }

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        const int length = std::countl_one(lead);
        char32_t character = lead & (0x7F >> length);
        int missing = length - 1;
        // C3 A9 has two leading ones, so 3 << 6 | 0x29 gives 0xE9. A byte that does not continue
        // the sequence stays unread and starts the next character.
        for (; missing > 0 && i < text.size() && (text[i] & 0xC0) == 0x80; --missing) {
            character = character << 6 | (text[i++] & 0x3F);
        }
        characters += length == 1 || length > 4 || missing > 0 || character > 0x10FFFF ? kReplacement : character;
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t c : characters) {
        const int following = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        // The cast keeps the low byte of the shifted mask: C0, E0 or F0 for one, two or three
        // following bytes.
        text += static_cast<char>(following == 0 ? c : 0xFF80 >> following | c >> 6 * following);
        for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
    }
    return text;
}

Font& Font::Current() { return Device::Current().Get<Font>(); }

float Font::Width(std::u32string_view line) {
    float width = 0;
    for (const char32_t character : line) width += Advance(character);
    return width;
}

const Font::Metrics& Font::MetricsOf(char32_t character) {
    const auto [entry, isNew] = metrics.try_emplace(character);
    if (isNew && !IsInvisible(character)) {
        const bool picture = Face().IsPicture(character);
        entry->second = {picture ? kInlinePictureEms : Face().Advance(character), picture};
    }
    return entry->second;
}

// The reference holds only until a later call starts a page and clears `glyphs`, so use it before
// asking for another glyph.
const Font::Glyph& Font::GlyphFor(char32_t character, int size, int outline) {
    const std::tuple key(character, size, outline);
    if (const auto known = glyphs.find(key); known != glyphs.end()) return known->second;

    GlyphPixels drawn;
    if (IsPicture(character)) {
        drawn = Face().Picture(character, RoundToInt(size * kInlinePictureEms));
        drawn.bottom = -size / 5;
    } else if (!IsInvisible(character)) {
        drawn = Face().Letter(character, size, outline);
    }
    // An empty entry is remembered, so that the typeface is not asked again.
    if (drawn.pixels.empty()) return glyphs[key];
    // One clear pixel all round lets the edges fade when the text is scaled.
    const Glyph glyph{Store(drawn), {drawn.left - 1.0f, drawn.bottom - 1.0f, drawn.width + 2.0f, drawn.height + 2.0f}};
    // The entry is made only after Store, which may have cleared the map.
    return glyphs[key] = glyph;
}

Sprite Font::Store(const GlyphPixels& glyph) {
    // Glyphs fill a shelf from left to right; a full shelf moves the pen up by the height of its
    // tallest glyph and a gap.
    if (penX + glyph.width + 2 * kGap > kPageSize) {
        penX = 0;
        penY += std::exchange(shelfHeight, 0);
    }
    if (!page || penY + glyph.height + 2 * kGap > kPageSize) {
        // Dragging the window's edge asks for every size in turn; starting afresh lets the old ones go.
        if (++pagesFilled % kMostPages == 0) glyphs.clear();
        // Clear but white, so that filtering at a letter's edge blends in no dark colour.
        page = std::make_shared<Texture>(kPageSize, kPageSize, Color32{255, 255, 255, 0});
        page->mipmaps = true;
        penX = penY = shelfHeight = 0;
    }
    const int left = penX + kGap, bottom = penY + kGap;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) page->SetPixel(left + x, bottom + y, glyph.pixels[y * glyph.width + x]);
    }
    page->Apply();
    penX += glyph.width + kGap;
    shelfHeight = std::max(shelfHeight, glyph.height + kGap);
    constexpr float kTexel = 1.0f / kPageSize;
    // The border of one pixel matches the one that GlyphFor adds to the box, so the two must
    // change together.
    return {page,
            {(left - 1) * kTexel, (bottom - 1) * kTexel, (glyph.width + 2) * kTexel, (glyph.height + 2) * kTexel}};
}

Sprite Font::Picture(char32_t character) {
    Sprite& sprite = pictures[character];
    if (sprite) return sprite;
    GlyphPixels drawn = Face().Picture(character, kPictureSize);
    // The texture below is kept even without a picture, so the warning comes once per character.
    if (drawn.pixels.empty()) LogWarning("There is no picture for U+{:X}.", static_cast<unsigned>(character));
    sprite.texture = std::make_shared<Texture>(kPictureSize, kPictureSize);
    sprite.texture->mipmaps = true;
    std::ranges::copy(drawn.pixels, sprite.texture->Pixels().begin());
    return sprite;
}

Sprite Emoji(std::string_view emoji) {
    return emoji.empty() ? Sprite{} : Font::Current().Picture(DecodeUtf8(emoji)[0]);
}

}  // namespace tk
