#pragma once

#include "platform/room/NetworkView.h"
#include "platform/ui/Image.h"

namespace tk::spectator {

/// The cheer bar: each press fills it by a tenth, it drains in ten seconds, and every device's race flow sees it.
/// Its object must be active on racers' devices too, or the calls would not reach them.
class Spectator : public Component {
public:
    Ref<Image> CheerBar;
    Ref<NetworkView> PV;
    std::string targetPlayerName;  ///< the racer this spectator follows

    void CheerBarButton() { ChangeFill(0.1f); }
    void UpdatePlayerCheerBar(std::string racerName, float fillValue);

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void ChangeFill(float by);
};

}  // namespace tk::spectator
