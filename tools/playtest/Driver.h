#pragma once

#include <functional>
#include <optional>

#include "playtest/Pupil.h"
#include "race/kart/KartController.h"

namespace tk::playtest {

/// Drives a device's kart around the track as a person would: by tilting the phone, and by nothing else.
class Driver : public System {
public:
    /// The lateral offset to steer for at a distance along the track. Where this gives none, the driver keeps to the
    /// middle of the road, takes the right answers and goes round the obstacles.
    std::function<std::optional<float>(float distance)> chooseLane;

    Pupil pupil;

    void SetDriving(bool on);
    /// How it would steer now, from -1 to 1; 0 while there is no kart that can move. To be asked once a frame.
    float Steering();

    void Run(Phase phase) override;

private:
    float LaneAt(float distance);

    Ref<race::KartController> kart;
    float lastHeading = 0, turnRate = 0;
    bool driving = false;
};

}  // namespace tk::playtest
