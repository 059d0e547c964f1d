#pragma once

#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"

namespace tk {

/// The shape of an image that has no sprite, in canvas units. All zero is a plain rectangle.
struct Plate {
    float cornerRadius = 0;  ///< half the shorter side or more makes a disc or a pill
    float border = 0;
    Color borderColor = kWhite;
    float lip = 0;     ///< a darker lower edge, which makes the plate look thick
    float gloss = 0;   ///< how much lighter the top is than the bottom, 0 to 1
    float shadow = 0;  ///< how far it reaches beyond the plate
};

/// A sprite or a plate in one colour, whole or filled to a share.
class Image : public Graphic {
public:
    /// From the left, from the bottom, or clockwise from the top.
    enum class Fill { Horizontal, Vertical, Radial };

    Sprite sprite;
    bool preserveAspect = false;
    Plate plate;
    Fill fill = Fill::Horizontal;

    float FillAmount() const { return fillAmount; }
    /// Kept within 0 to 1.
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    void Paint(const Painter& painter, const Rect& box) const override;

private:
    float fillAmount = 1;
};

/// A texture, or the part `uvRect` of it, stretched over the rectangle. Without one it is a plain rectangle.
class RawImage : public Graphic {
public:
    TexturePtr texture;
    Rect uvRect{0, 0, 1, 1};
    MaterialPtr material;  ///< when set, its picture is shown in its colour

    const TexturePtr& ShownTexture() const { return material ? material->Picture() : texture; }

    void Paint(const Painter& painter, const Rect& box) const override;
};

/// The largest rectangle with the proportions of `size` in the middle of `box`.
Rect FitInside(const Rect& box, Vec2 size);

}  // namespace tk
