#pragma once

#include "race/protocol/RaceProperties.h"
#include "spectator/obstacles/WorkerBot.h"

namespace tk::spectator {

/// Publishes how many tools and robots this spectator holds, so that others can see who may receive what.
class SpectatorToolPropsSync : public Component {
public:
    float syncInterval = 0.25f;  ///< seconds

private:
    void Update() override;

    float nextSyncTime = 0;
};

/// The player property with a tool's count; empty for anything that is no tool.
std::string_view CountKeyOf(ToolType tool);
/// 0 when the player has published none.
int PublishedCount(const RoomPlayer& player, std::string_view key);

}  // namespace tk::spectator
