#pragma once

#include "carcontroller/KestrineCarController.h"

namespace tk::Kestrine {

/// Loosens the rear wheels' sideways grip while the handbrake is held.
class KestrineWheelFrictionController : public Component {
public:
    Ref<KestrineCarController> kestrineCarController;

    /// The wheels' curves as they were at the start; drifting changes the two rear sideways ones.
    FrictionCurve fLWSidewaysFriction, fRWSidewaysFriction, rLWSidewaysFriction, rRWSidewaysFriction;
    FrictionCurve fLWForwardFriction, fRWForwardFriction, rLWForwardFriction, rRWForwardFriction;

    void StartDrifting(float handbrake) { SetRearExtremum(3 * handbrake, 0.7f * handbrake); }
    void StopDrifting() { SetRearExtremum(0.2f, 1); }

private:
    void Start() override;
    void SetRearExtremum(float slip, float value);
};

}  // namespace tk::Kestrine
