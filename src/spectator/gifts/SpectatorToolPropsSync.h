#pragma once

#include "race/protocol/RaceProperties.h"
#include "spectator/obstacles/WorkerBot.h"

namespace tk::spectator {

/// Publishes how many tools and robots this spectator holds, so that others can see who may receive what.
class SpectatorToolPropsSync : public Component {
public:
    float syncInterval = 0.25f;  ///< seconds

private:
    /// One count: its property key, what it is now, and what was last sent.
    struct Count {
        std::string_view key;
        int held;
        int& last;
    };

    void Start() override;
    void Update() override;
    std::vector<Count> Counts();

    float nextSyncTime = 0;
    int lastAxe = 0, lastHammer = 0, lastPickAxe = 0, lastShovel = 0, lastSpanner = 0, lastChisel = 0, lastChainSaw = 0;
    int lastWorkerBots = 0;
};

/// The player property with a tool's count; empty for anything that is no tool.
std::string_view CountKeyOf(ToolType tool);
/// 0 when the player has published none.
int PublishedCount(const RoomPlayer& player, std::string_view key);

}  // namespace tk::spectator
