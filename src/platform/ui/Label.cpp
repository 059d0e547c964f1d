/*
 * Breaks text into lines, finds a size at which they fit, and paints them glyph by glyph.
 * LayOutText measures in ems, so one set of advances serves all sizes, and retries BreakLines at
 * smaller sizes until Fits agrees or the smallest is reached. PaintText then picks a glyph
 * resolution for the layout and draws the outline pass before the fill.
 */
#include "platform/ui/Label.h"

#include <ranges>

#include "platform/render/Font.h"
#include "platform/ui/Painter.h"

namespace tk {
namespace {

constexpr float kLineHeight = 1.2f;
constexpr float kBaselineBelowMiddle = 0.33f;
constexpr int kWorldTextPixels = 56;

/// `width` is in ems.
std::vector<std::u32string> BreakLines(std::u32string_view text, float width, bool splitsWords) {
    Font& font = Font::Current();
    // Starting with one line keeps the count above zero, which Fits relies on when it subtracts
    // one.
    std::vector<std::u32string> lines(1);
    float used = 0;
    for (const char32_t character : text) {
        std::u32string& line = lines.back();
        if (character == '\n') {
            lines.emplace_back();
            used = 0;
            continue;
        }
        // Blanks never cause a break and may hang over the edge. With advances of 1 and a width of
        // 4, "ab cde" overflows at 'd': "c" moves down, the first line is cut to "ab", and the
        // second grows to "cde".
        if (character != ' ' && !line.empty() && used + font.Advance(character) > width) {
            const std::size_t blank = line.rfind(' ');
            if (blank != std::u32string::npos) {
                std::u32string word = line.substr(blank + 1);
                line.resize(line.find_last_not_of(' ', blank) + 1);
                used = font.Width(lines.emplace_back(std::move(word)));
            } else if (splitsWords) {
                lines.emplace_back();
                used = 0;
            }
        }
        // `line` may dangle by now, since adding a line can move the vector's storage.
        lines.back() += character;
        used += font.Advance(character);
    }
    return lines;
}

bool Fits(const TextLayout& layout, Vec2 room) {
    const auto tooLong = [&](const auto& line) { return Font::Current().Width(line) * layout.size > room.x; };
    // The last line counts as one em without spacing: three lines at size 20 need (2 * 1.2 + 1) *
    // 20 = 68.
    const float height = ((layout.lines.size() - 1) * kLineHeight + 1) * layout.size;
    return height <= room.y && std::ranges::none_of(layout.lines, tooLong);
}

}  // namespace

TextLayout LayOutText(std::string_view text, const TextStyle& style, Vec2 room) {
    const std::u32string characters = DecodeUtf8(text);
    const float smallest = style.shrinksToFit ? style.size / 2 : style.size;
    for (float size = style.size;; size = std::max(size * 0.92f, smallest)) {
        // The clamp makes the size land exactly on `smallest`: 28 shrinks to 25.76 and so on down
        // to 14. Only there may words be split. The negated test also ends the loop for a NaN
        // size.
        const bool lastTry = !(size > smallest);
        TextLayout layout{BreakLines(characters, style.wraps ? room.x / size : 1e9f, lastTry), size};
        if (lastTry || Fits(layout, room)) return layout;
    }
}

void PaintText(const Painter& painter, std::string_view text, const TextStyle& style, const Rect& box, Color color) {
    if (text.empty() || color.a <= 0 || style.size <= 0) return;
    Font& font = Font::Current();
    const TextLayout layout = LayOutText(text, style, box.Size());
    const bool onScreen = painter.pixelsPerUnit > 0;
    const int wanted = onScreen ? std::max(RoundToInt(layout.size * painter.pixelsPerUnit), 1) : kWorldTextPixels;
    const int pixels = std::min(wanted, 320);
    // Below the cap, one glyph pixel covers one screen pixel, and the em absorbs the rounding:
    // 25.76 units at 1.5 pixels each give 39 pixels and an em of 26. Above it, glyphs are
    // stretched: 450 wanted pixels become 320.
    const float unitsPerPixel = onScreen && pixels == wanted ? 1 / painter.pixelsPerUnit : layout.size / pixels;
    const float em = pixels * unitsPerPixel;
    const float top = style.fromTop ? box.Max().y : box.Center().y + layout.lines.size() * kLineHeight * em / 2;
    const float slack = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? 0.5f : 1;

    const auto pass = [&](int outline, Color ink) {
        float baseline = top - (kLineHeight / 2 + kBaselineBelowMiddle) * em;
        for (const std::u32string& line : layout.lines) {
            float pen = box.x + (box.width - font.Width(line) * em) * slack;
            for (const char32_t character : line) {
                // Only the drawn origin is snapped; `pen` stays exact, so rounding errors don't
                // add up along the line.
                const Vec2 origin = painter.Snapped({pen, baseline});
                pen += font.Advance(character) * em;
                const bool picture = font.IsPicture(character);
                if (picture && outline > 0) continue;
                const Font::Glyph& glyph = font.GlyphFor(character, pixels, outline);
                const Vec2 min = origin + glyph.box.Min() * unitsPerPixel, size = glyph.box.Size() * unitsPerPixel;
                if (glyph.sprite) {
                    painter.Picture({min.x, min.y, size.x, size.y}, glyph.sprite,
                                    picture ? kWhite.WithAlpha(ink.a) : ink);
                }
            }
            baseline -= kLineHeight * em;
        }
    };
    if (style.outline > 0) {
        // The outline shrinks with the text: 2 units at size 28 become 1 at size 14, which is 2
        // pixels at 2 pixels per unit.
        const int outline = std::max(RoundToInt(style.outline * layout.size / style.size / unitsPerPixel), 1);
        pass(outline, style.outlineColor.WithAlpha(style.outlineColor.a * color.a));
    }
    pass(0, color);
}

void Label::Paint(const Painter& painter, const Rect& box) const { PaintText(painter, text, style, box, color); }

}  // namespace tk
