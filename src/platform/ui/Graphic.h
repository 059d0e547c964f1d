#pragma once

#include "platform/math/Color.h"
#include "platform/ui/RectTransform.h"

namespace tk {

struct Painter;

/// Something that a canvas draws in its object's rectangle, over its parent and its earlier siblings.
class Graphic : public Component {
public:
    Color color = kWhite;
    /// Keeps touches from what lies beneath. A control takes its touches whatever this says.
    bool blocksTouches = false;

    RectTransform& rect() const { return RectTransform::Of(object()); }

    virtual void Paint(const Painter& painter, const Rect& box) const = 0;
};

}  // namespace tk
