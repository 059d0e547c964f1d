#pragma once

#include "platform/room/RoomListener.h"
#include "platform/ui/Label.h"

namespace tk::spectator {

/// Shows a spectator the half minute that follows once all spectators are ready. It only shows time: the start
/// itself comes from the master client.
class Sync321ForAll : public RoomListener {
public:
    Ref<SceneObject> CountDown;          ///< shown at the start
    Ref<SceneObject> WorkerBots, Tools;  ///< the collecting panels, hidden at the start
    Ref<Label> timerText;
    float remainingTime = 30;

private:
    void Update() override;
    void OnEvent(const RoomEvent& event) override;

    bool countdownActive = false;
    bool flag = false;  ///< the count has been started
};

}  // namespace tk::spectator
