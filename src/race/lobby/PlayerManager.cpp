/*
 * Lets the master client name newcomers by role, with counters that only go up, so a number is not
 * given out again when somebody leaves.
 */
#include "race/lobby/PlayerManager.h"

#include "race/protocol/RaceProperties.h"

namespace tk::race {

void PlayerManager::OnPlayerEntered(const RoomPlayer& newcomer) {
    if (!Room().IsMaster() || !newcomer.joined.contains(PROP_PLAYER_TYPE)) return;
    if (const auto name = NextNameFor(newcomer))
        Room().SetPlayerProperties(newcomer.actor, {{PROP_PLAYER_NAME, *name}});
}

std::optional<std::string> PlayerManager::NextNameFor(const RoomPlayer& newcomer) {
    // A missing or unreadable role becomes -1, matches no case and ends as "Unnamed".
    switch (static_cast<PlayerType>(WholeNumber(JoinedType(newcomer)).value_or(-1))) {
        case PlayerType::Host: return "Host";
        case PlayerType::Player: {
            std::string name = fmt::format("Player{}", playerCounter++);
            if (playerSpectatorCounts.size() < kMaxCountedRacers) playerSpectatorCounts[name] = 0;
            return name;
        }
        case PlayerType::Spectator: {
            const auto target = newcomer.Property(PROP_TARGET_PLAYER).As<std::string>();
            // No name is sent then, and the newcomer keeps the one it sets itself.
            if (!target) return std::nullopt;
            return fmt::format("{}Spec{}", *target, NextSpectatorOf(*target));
        }
    }
    return "Unnamed";
}

int PlayerManager::NextSpectatorOf(const std::string& racer) {
    auto counted = playerSpectatorCounts.find(racer);
    if (counted == playerSpectatorCounts.end()) {
        if (playerSpectatorCounts.size() >= kMaxCountedRacers) return 1;
        counted = playerSpectatorCounts.emplace(racer, 0).first;
    }
    // Counts up before returning: the first spectator of "Player1" gets 1 and becomes
    // "Player1Spec1".
    return ++counted->second;
}

}  // namespace tk::race
