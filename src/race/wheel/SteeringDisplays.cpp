/*
 * Both displays read the steering as -1 to 1, ease it with the same exponential step and show it
 * every frame. The arrows take everything from the eased value, while the slider eases only its
 * marker.
 */
#include "race/wheel/SteeringDisplays.h"

#include "platform/input/Input.h"

namespace tk::race {
namespace {

constexpr Color kIndicatorYellow{1, 235 / 255.0f, 4 / 255.0f};

float Steering(const Ref<WheelSteerReader>& wheel) {
    return wheel ? wheel->GetSteerValue() : Input::Current().Axis("Horizontal");
}

// The exponential makes the easing independent of the frame rate: at rate 12 and 60 frames per
// second, each frame covers about 18% of the remaining way.
float Approach(float value, float target, float rate) { return Lerp(value, target, 1 - std::exp(-rate * FrameTime())); }

}  // namespace

void SteerArrows::Update() {
    smoothed = Approach(smoothed, Steering(wheel), smooth);
    // At a speed of 3 the lamps are on for a third of a second, then off for as long.
    blinkOn = RoundToInt(std::floor(Time() * indicatorBlinkSpeed)) % 2 == 0;
    const bool centred = std::abs(smoothed) < deadzone;
    SetActive(CenterArrow, centred);
    ShowSide(rightSprites, RightSide, centred ? 0 : smoothed);
    // The sign is flipped for the left, so the side turned away from gets a negative amount and
    // lights nothing.
    ShowSide(leftSprites, LeftSide, centred ? 0 : -smoothed);
}

void SteerArrows::ShowSide(const std::vector<Ref<Image>>& arrows, const std::array<MaterialPtr, 2>& lamps,
                           float amount) const {
    // Rounding up lights at least one arrow for any positive amount: 0.3 of five arrows is 1.5, so
    // two light.
    const int lit = RoundToInt(std::ceil(amount * static_cast<float>(arrows.size())));
    for (int i = 0; i < std::ssize(arrows); ++i) {
        if (arrows[i]) arrows[i]->SetEnabled(i < lit);
    }
    const bool glowing = amount > 0 && blinkOn;
    for (const MaterialPtr& lamp : lamps) {
        if (!lamp) continue;
        lamp->SetColor("_EmissionColor", glowing ? kIndicatorYellow : kBlack);
        lamp->SetKeyword("_EMISSION", glowing);
    }
}

void SteerSliderUI::FindReferences() {
    wheel = scene().Find<WheelSteerReader>();
    auto below = object().GetAllInChildren<RectTransform>();
    // The object's own rectangle must not be counted as the track.
    std::erase(below, object().Get<RectTransform>());
    if (below.size() < 2) return;
    track = below[0];
    marker = below[1];
}

void SteerSliderUI::Update() {
    const float target = Steering(wheel);
    // Maps -1..1 to 0..1 first: a target of 0.5 becomes 0.75, which is x = 100 between -200 and
    // 200.
    currentX = Approach(currentX, Lerp(leftX, rightX, (target + 1) / 2), smooth);
    if (marker) marker->SetAnchoredPosition({currentX, marker->AnchoredPosition().y});
    SetActive(RightIndecatorUI, target > 0);
    SetActive(RightIndecator, target > 0);
    SetActive(LeftIndecatorUI, target < 0);
    SetActive(LeftIndecator, target < 0);
}

}  // namespace tk::race
