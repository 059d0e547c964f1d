/*
 * Keeps a copy of each wheel's friction curves, taken at the start, and later rewrites the peak of
 * the two rear sideways curves both in the copy and on the wheel. Start has to run before drifting
 * begins, because a change sends the whole stored curve back to the wheel.
 */
#include "carcontroller/KestrineWheelFrictionController.h"

namespace tk::Kestrine {

void KestrineWheelFrictionController::Start() {
    if (!kestrineCarController) {
        LogWarning(
            "kestrineWheelFrictionController is missing kestrineCarController. Ignore it or attach one if you want to "
            "have friction controls.");
        return;
    }
    const auto copy = [](const Ref<WheelCollider>& wheel, FrictionCurve& forward, FrictionCurve& sideways) {
        if (!wheel) return;
        forward = wheel->forwardFriction;
        sideways = wheel->sidewaysFriction;
    };
    copy(kestrineCarController->frontLeftWheelCollider, fLWForwardFriction, fLWSidewaysFriction);
    copy(kestrineCarController->frontRightWheelCollider, fRWForwardFriction, fRWSidewaysFriction);
    copy(kestrineCarController->rearLeftWheelCollider, rLWForwardFriction, rLWSidewaysFriction);
    copy(kestrineCarController->rearRightWheelCollider, rRWForwardFriction, rRWSidewaysFriction);
}

void KestrineWheelFrictionController::SetRearExtremum(float slip, float value) {
    if (!kestrineCarController) return;
    const auto apply = [&](FrictionCurve& curve, const Ref<WheelCollider>& wheel) {
        // The edit is made in the stored curve, so its other values stay as Start copied them.
        // StartDrifting(0.5) arrives here as slip 1.5 and value 0.35.
        curve.extremumSlip = slip;
        curve.extremumValue = value;
        if (wheel) wheel->sidewaysFriction = curve;
    };
    apply(rLWSidewaysFriction, kestrineCarController->rearLeftWheelCollider);
    apply(rRWSidewaysFriction, kestrineCarController->rearRightWheelCollider);
}

}  // namespace tk::Kestrine
