#pragma once

#include "platform/physics/FlatTrigger.h"

namespace tk::race {

/// How long an icon has for its flight to its counter.
constexpr float kIconFlightSeconds = 1.25f;

/// Makes a copy of the icon at a spot on the screen, for the length of its flight.
void LaunchIcon(const Template& icon, const Ref<SceneObject>& spot);

/// Counts the flying crystals, tagged "onscreencoin", that reach its flat trigger.
class OnScreenCoin : public Component, public FlatTriggerHandler {
    void OnFlatTriggerEnter(FlatTrigger& other) override;
};

}  // namespace tk::race
