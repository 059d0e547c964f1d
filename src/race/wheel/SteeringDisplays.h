#pragma once

#include <array>
#include <vector>

#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "race/wheel/WheelSteerReader.h"

/// Both displays show the wheel's steering, or the keyboard's when no wheel reader is set.
namespace tk::race {

/// Lights more arrows the further the wheel is turned, and blinks the indicators of that side.
class SteerArrows : public Component {
public:
    Ref<WheelSteerReader> wheel;
    float deadzone = 0.05f;
    float smooth = 12;                                  ///< per second
    std::vector<Ref<Image>> leftSprites, rightSprites;  ///< From the centre outward.
    Ref<SceneObject> CenterArrow;
    std::array<MaterialPtr, 2> RightSide, LeftSide;
    float indicatorBlinkSpeed = 3;  ///< changes per second

private:
    void Update() override;
    void ShowSide(const std::vector<Ref<Image>>& arrows, const std::array<MaterialPtr, 2>& lamps, float amount) const;

    float smoothed = 0;
    bool blinkOn = false;
};

/// Slides a marker along a track, and shows the indicators of the side that the wheel is turned to.
class SteerSliderUI : public Component {
public:
    Ref<WheelSteerReader> wheel;
    Ref<RectTransform> marker, track;
    float leftX = -200, rightX = 200;
    float smooth = 12;  ///< per second
    Ref<SceneObject> LeftIndecatorUI, RightIndecatorUI, LeftIndecator, RightIndecator;

    /// For a scene's builder: takes the scene's wheel reader, and the first two rectangles below as track and marker.
    void FindReferences();

private:
    void Update() override;

    float currentX = 0;
};

}  // namespace tk::race
