#pragma once

#include "platform/room/NetworkView.h"
#include "race/protocol/RaceProperties.h"

namespace tk::spectator {

/// A place where something can be picked up. Once anyone takes it, it is away on every device until `delayTimer`
/// seconds after the taking, on the room clock. It needs a NetworkView on its object.
class PickupPoint : public Component {
public:
    float delayTimer = 3;
    Ref<SceneObject> PickupEff;  ///< shown while the pickup is away

    Routine EnableAtNetworkTime(double at);

protected:
    virtual void ShowPickup(bool shown) = 0;

    template <class Disabled, class Enabled, class Self>
    void Listen(Self& self, void (Self::*disabled)(double), void (Self::*enabled)()) {
        view = object().Get<NetworkView>();
        if (!view) return;
        view->On<Disabled>(self, disabled, race::FromSpectator);
        view->On<Enabled>(self, enabled, race::FromSpectator);
    }
    /// Nothing is sent for a pickup that is away already, or that was hidden along with the whole map.
    bool CanReportTaking() const { return view && !isCoolingDown && object().IsActive(); }
    void GoAway(double takenAt);
    void ComeBack();

    Ref<NetworkView> view;

private:
    void OnEnable() override;

    bool isCoolingDown = false;
    double returnsAt = 0;
    RoutineHandle respawnRoutine;
};

class PickUpEgg : public PickupPoint {
public:
    Ref<SceneObject> EggFx;

    void NotifyWorkerDisabled();
    void NotifyWorkerEnabled();

private:
    void Awake() override;
    void ShowPickup(bool shown) override { SetWorkerState(shown); }
    void SetWorkerState(bool active);
    void RPC_WorkerDisabled(double time) { GoAway(time); }
    void RPC_WorkerEnabled() { ComeBack(); }
};

class PickUpTools : public PickupPoint {
public:
    Ref<SceneObject> Tool;

    void NotifyToolDisabled();
    void NotifyToolEnabled();

private:
    void Awake() override;
    void ShowPickup(bool shown) override { SetToolState(shown); }
    void SetToolState(bool active);
    void RPC_ToolDisabled(double time) { GoAway(time); }
    void RPC_ToolEnabled() { ComeBack(); }
};

}  // namespace tk::spectator
