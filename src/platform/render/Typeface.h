#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"

namespace tk {

/// The pixels of one character, row 0 at the bottom, with straight alpha.
struct GlyphPixels {
    int width = 0;
    int height = 0;
    int left = 0;    ///< from the pen to the first column
    int bottom = 0;  ///< from the baseline up to the first row
    std::vector<Color32> pixels;
};

/// The game's letters and its colour pictures. Sizes are the height of the em square.
class Typeface {
public:
    virtual ~Typeface() = default;

    /// True for a character that is drawn as a colour picture and takes no text colour.
    virtual bool IsPicture(char32_t character) = 0;

    /// How far the pen moves after a letter, in ems.
    virtual float Advance(char32_t letter) = 0;

    /// A white letter, fattened on every side by `outline` pixels.
    virtual GlyphPixels Letter(char32_t letter, int size, float outline) = 0;

    /// A colour picture that fills a square of `size` pixels.
    virtual GlyphPixels Picture(char32_t character, int size) = 0;
};

}  // namespace tk
