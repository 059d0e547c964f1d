#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace tk {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float size = 28;  ///< the em, in canvas units
    TextAlign align = TextAlign::Center;
    bool fromTop = false;  ///< otherwise the lines are centred in the height
    bool wraps = true;
    bool shrinksToFit = true;  ///< down to half of `size`
    float outline = 0;
    Color outlineColor = kBlack;
};

/// Text with emoji, on a screen canvas or on one in the world. It is shown as it stands: nothing in it is markup.
class Label : public Graphic {
public:
    std::string text;
    TextStyle style;

    void Paint(const Painter& painter, const Rect& box) const override;
};

/// Writes to a label that the scene may have left out.
inline void SetText(const Ref<Label>& label, std::string text) {
    if (label) label->text = std::move(text);
}

struct TextLayout {
    std::vector<std::u32string> lines;
    float size = 0;
};

/// Breaks lines at blanks, and within a word only when the smallest size still leaves it too long.
TextLayout LayOutText(std::string_view text, const TextStyle& style, Vec2 room);

void PaintText(const Painter& painter, std::string_view text, const TextStyle& style, const Rect& box, Color color);

}  // namespace tk
