/*
 * Builds one plate with two views of the same steering: two rows of arrows around a centre arrow,
 * and a marker on a track between two lamps. The helpers place mirrored parts through a side of -1
 * or 1. One callback then hands both views the same input source, at once and again when a
 * joystick comes or goes.
 */
#include "scenes/wheel/SteeringHud.h"

namespace tk::scenes {

using namespace palette;

namespace {

constexpr float kTravel = 130;

// Runs from the middle outward: side -1 puts the arrows at x -68, -118 and -168. The arrows start
// disabled, over faint sockets that are left enabled.
std::vector<Ref<Image>> AddArrowRow(SceneObject& plate, float side) {
    std::vector<Ref<Image>> row;
    for (const float x : {68.0f, 118.0f, 168.0f}) {
        const Place place{kMiddle, {side * x, 22}, {44, 44}};
        AddPlate(plate, "Socket", place, kSnow.WithAlpha(0.16f), 8);
        Image& arrow = AddIcon(plate, side < 0 ? "◀" : "▶", place);
        arrow.SetEnabled(false);
        row.emplace_back(arrow);
    }
    return row;
}

SceneObject& AddIndicator(SceneObject& plate, float side) {
    SceneObject& lamp = AddPlate(plate, "Indicator", {kMiddle, {side * 180, -28}, {28, 28}}, kSun, kRound).object();
    lamp.SetActive(false);
    return lamp;
}

}  // namespace

SteeringHud AddSteeringHud(SceneObject& canvas, Vec2 anchor, Vec2 offset, race::WheelSteerReader& wheel) {
    SceneObject& plate = AddPlate(canvas, "Steering", {anchor, offset, {420, 112}}, kInk.WithAlpha(0.7f), 28).object();
    auto& arrows = plate.Add<race::SteerArrows>();
    arrows.leftSprites = AddArrowRow(plate, -1);
    arrows.rightSprites = AddArrowRow(plate, 1);
    arrows.CenterArrow = AddIcon(plate, "🔼", {kMiddle, {0, 22}, {48, 48}}).object();

    SceneObject& gauge = AddBox(plate, "Gauge");
    SceneObject& track = AddPlate(gauge, "Track", {kMiddle, {0, -28}, {2 * kTravel + 30, 14}}, kStone, kRound).object();
    AddTile(track, "Marker", {kMiddle, {}, {36, 36}}, kOrange).plate.cornerRadius = kRound;
    auto& slider = gauge.Add<race::SteerSliderUI>();
    slider.FindReferences();
    slider.leftX = -kTravel;
    slider.rightX = kTravel;
    slider.LeftIndecatorUI = AddIndicator(plate, -1);
    slider.RightIndecatorUI = AddIndicator(plate, 1);

    // Asks whether any joystick is present, so unplugging one of two keeps the reader. The events
    // report only changes, hence the direct call below for the state at the start.
    const auto chooseSource = [&arrows, &slider, reader = Ref(wheel)] {
        arrows.wheel = slider.wheel = Joysticks::Current().All().empty() ? nullptr : reader;
    };
    Joysticks::Current().onConnected.Add(plate, chooseSource);
    Joysticks::Current().onDisconnected.Add(plate, chooseSource);
    chooseSource();
    return {plate, arrows, slider};
}

}  // namespace tk::scenes
