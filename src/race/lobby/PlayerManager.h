#pragma once

#include <map>

#include "platform/room/RoomListener.h"

namespace tk::race {

/// On the master client, gives each newcomer its name for as long as the lobby is open.
class PlayerManager : public RoomListener {
public:
    static inline Singleton<PlayerManager> Instance;
    /// Newcomers say whom they follow, and may make names up: spectators are counted for this many racers, and a
    /// spectator of any racer beyond them is its first.
    static constexpr std::size_t kMaxCountedRacers = 64;

private:
    void Awake() override { SetEnabled(Instance.Claim(*this)); }
    void OnPlayerEntered(const RoomPlayer& newcomer) override;

    /// None for a spectator who has not said yet whom it follows.
    std::optional<std::string> NextNameFor(const RoomPlayer& newcomer);
    int NextSpectatorOf(const std::string& racer);

    std::map<std::string, int> playerSpectatorCounts;  ///< by racer: how many spectators are named after it
    int playerCounter = 1;
};

}  // namespace tk::race
