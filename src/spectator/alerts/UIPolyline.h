#pragma once

#include <vector>

#include "platform/ui/Graphic.h"

namespace tk::spectator {

/// A line on a canvas, drawn as one quad for each segment.
class UIPolyline : public Graphic {
public:
    static constexpr float kThickness = 30;

    float thickness = kThickness;
    std::vector<Vec2> points;  ///< in the object's own space
    bool useGradient = false;
    Color startColor{0, 1, 0, 1}, endColor{1, 0, 0, 1};

    /// Also sets the thickness back to 30.
    void SetPoints(std::vector<Vec2> newPoints = {});
    void SetSolidColor(Color solid);
    void SetGradient(Color start, Color end);

    void Paint(const Painter& painter, const Rect& box) const override;
};

}  // namespace tk::spectator
