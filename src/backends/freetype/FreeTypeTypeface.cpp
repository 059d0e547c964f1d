/*
 * Renders characters to pixels with FreeType: letters as white with coverage in alpha, pictures as
 * colour bitmaps averaged to the size asked for. Both come out as rows from the bottom up, in RGBA
 * with colour not multiplied by alpha. Each face has one glyph slot that the next load overwrites,
 * so a typeface must not be used from several threads at once.
 */
#include "backends/freetype/FreeTypeTypeface.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

namespace tk::backends {
namespace {

constexpr const char* kLetterFile = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";
constexpr const char* kPictureFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
/// The emoji font also holds digits and signs, which must stay letters.
constexpr char32_t kFirstPicture = 0x2190;
constexpr Color32 kClearWhite{255, 255, 255, 0};

// FreeType handles are pointers already, so the pointee type is what `unique_ptr` needs.
template <class Handle, auto Release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, decltype([](Handle handle) { Release(handle); })>;

/// The mean of a premultiplied BGRA bitmap over a square, as straight RGBA. Outside the bitmap is clear.
Color32 MeanOver(const FT_Bitmap& bitmap, float left, float top, float side) {
    float sum[4] = {};
    const int lastRow = std::min(int(bitmap.rows), int(std::ceil(top + side)));
    const int lastColumn = std::min(int(bitmap.width), int(std::ceil(left + side)));
    for (int y = std::max(0, int(top)); y < lastRow; ++y) {
        // The part of this pixel row inside the square. With top 1.5 and side 2, rows 1, 2 and 3
        // count 0.5, 1 and 0.5.
        const float rowShare = std::min(top + side, float(y + 1)) - std::max(top, float(y));
        for (int x = std::max(0, int(left)); x < lastColumn; ++x) {
            const float share = rowShare * (std::min(left + side, float(x + 1)) - std::max(left, float(x)));
            for (int c = 0; c < 4; ++c) sum[c] += share * float(bitmap.buffer[y * bitmap.pitch + x * 4 + c]);
        }
    }
    if (sum[3] <= 0) return kClearWhite;
    const auto byte = [](float value) { return uint8_t(std::clamp(value + 0.5f, 0.0f, 255.0f)); };
    // Colour is divided by the summed alpha, which undoes the premultiplication: red 128 at alpha
    // 128 becomes 255. Alpha is divided by the full area, so parts outside the bitmap thin it out.
    const float straighten = 255 / sum[3];
    return {byte(sum[2] * straighten), byte(sum[1] * straighten), byte(sum[0] * straighten),
            byte(sum[3] / (side * side))};
}

class FreeTypeTypeface final : public Typeface {
public:
    FreeTypeTypeface() {
        FT_Library opened = nullptr;
        if (FT_Init_FreeType(&opened)) throw std::runtime_error("cannot start FreeType");
        library.reset(opened);
        letters.reset(OpenFace(kLetterFile));
        pictures.reset(OpenFace(kPictureFile));
        // Selects the first of the font's fixed bitmap sizes; `Picture` scales from that one.
        FT_Select_Size(pictures.get(), 0);
    }

    bool IsPicture(char32_t character) override {
        // Index 0 means that the font has no glyph for the character.
        return character >= kFirstPicture && FT_Get_Char_Index(pictures.get(), character) != 0;
    }

    float Advance(char32_t letter) override {
        FT_Fixed advance = 0;
        // Unscaled, the advance is in font units and independent of the pixel size last set.
        // Dividing by the em gives a fraction: 1000 units of a 2000-unit em are 0.5.
        FT_Get_Advance(letters.get(), FT_Get_Char_Index(letters.get(), letter), FT_LOAD_NO_SCALE, &advance);
        return float(advance) / float(letters->units_per_EM);
    }

    GlyphPixels Letter(char32_t letter, int size, float outline) override {
        FT_Glyph glyph = nullptr;
        if (FT_Set_Pixel_Sizes(letters.get(), 0, size) || FT_Load_Char(letters.get(), letter, FT_LOAD_NO_HINTING) ||
            FT_Get_Glyph(letters->glyph, &glyph)) {
            return {};
        }
        if (outline > 0) Fatten(glyph, outline);
        // On success this destroys the outline glyph and puts a bitmap glyph in its place; on
        // failure the old one stays. The owner is created afterwards so that it releases whichever
        // is left.
        const bool drawn = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0;
        const Owned<FT_Glyph, FT_Done_Glyph> owner(glyph);
        if (!drawn) return {};

        const auto& result = *reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bitmap = result.bitmap;
        // The bottom edge relative to the baseline: a top of 20 with 24 rows gives -4.
        GlyphPixels out{int(bitmap.width), int(bitmap.rows), result.left, result.top - int(bitmap.rows), {}};
        for (int y = out.height - 1; y >= 0; --y) {
            for (int x = 0; x < out.width; ++x)
                out.pixels.push_back({255, 255, 255, bitmap.buffer[y * bitmap.pitch + x]});
        }
        return out;
    }

    GlyphPixels Picture(char32_t character, int size) override {
        // The reference is taken before loading, but the slot stays the same and the load fills it
        // in.
        const FT_Bitmap& bitmap = pictures->glyph->bitmap;
        if (FT_Load_Char(pictures.get(), character, FT_LOAD_COLOR) || bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
            return {};

        // The picture is centred in a square of its longer side. A bitmap of 136 by 128 gets top =
        // -4, so four clear rows above and below; at size 68 each output pixel averages 2 by 2.
        const float side = float(std::max(bitmap.width, bitmap.rows));
        const float step = side / float(size);
        const float left = (float(bitmap.width) - side) / 2;
        const float top = (float(bitmap.rows) - side) / 2;
        GlyphPixels out{size, size, 0, 0, {}};
        for (int y = size - 1; y >= 0; --y) {
            for (int x = 0; x < size; ++x) {
                out.pixels.push_back(MeanOver(bitmap, left + float(x) * step, top + float(y) * step, step));
            }
        }
        return out;
    }

private:
    FT_Face OpenFace(const char* file) {
        FT_Face face = nullptr;
        if (FT_New_Face(library.get(), file, 0, &face)) throw std::runtime_error(std::string("missing font ") + file);
        return face;
    }

    void Fatten(FT_Glyph& glyph, float pixels) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library.get(), &stroker)) return;
        // The radius is in 64ths of a pixel: 1.5 pixels become 96.
        FT_Stroker_Set(stroker, FT_Fixed(pixels * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Takes the outer border and replaces the glyph with it, which when filled is the letter
        // grown on all sides. If stroking fails, the plain letter remains.
        FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
        FT_Stroker_Done(stroker);
    }

    // Declared first and so destroyed last: closing the library also frees its faces, which must
    // be released before it.
    Owned<FT_Library, FT_Done_FreeType> library;
    Owned<FT_Face, FT_Done_Face> letters;
    Owned<FT_Face, FT_Done_Face> pictures;
};

}  // namespace

std::unique_ptr<Typeface> OpenTypeface() { return std::make_unique<FreeTypeTypeface>(); }

}  // namespace tk::backends
