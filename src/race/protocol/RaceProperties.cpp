/*
 * Turns what members publish about themselves into the roles, flags and names the race works with.
 * Roles rest on the value a member joined with, and since that may be a number or a text, the role
 * tests try both forms through WholeNumber and NameOf.
 */
#include "race/protocol/RaceProperties.h"

#include "platform/room/RoomClient.h"

namespace tk::race {

const char* NameOf(PlayerType type) {
    switch (type) {
        case PlayerType::Host: return "Host";
        case PlayerType::Player: return "Player";
        case PlayerType::Spectator: return "Spectator";
    }
    return "";
}

std::optional<int> WholeNumber(const Value& value) {
    // Widening the byte here lets a type of byte 2 and one of int 2 both equal Spectator.
    if (const auto byte = value.As<std::uint8_t>()) return *byte;
    return value.As<int>();
}

bool HasFlag(const RoomPlayer& player, std::string_view key) { return player.Property(key).As<bool>().value_or(false); }

bool IsSpectator(const RoomPlayer& player) {
    const Value& type = JoinedType(player);
    return WholeNumber(type) == static_cast<int>(PlayerType::Spectator) ||
           type.As<std::string>() == NameOf(PlayerType::Spectator);
}

bool IsRacer(const RoomPlayer& player) {
    const Value& type = JoinedType(player);
    for (const PlayerType racer : {PlayerType::Host, PlayerType::Player}) {
        if (WholeNumber(type) == static_cast<int>(racer) || type.As<std::string>() == NameOf(racer)) return true;
    }
    return false;
}

bool FromSpectator(const RoomPlayer& caller) { return caller.actor == Room().LocalActor() || IsSpectator(caller); }

std::string DisplayName(const RoomPlayer& player, std::string_view fallback) {
    if (const Value& name = player.Property(PROP_PLAYER_NAME); !name.IsEmpty()) return name.ToText();
    return player.nickname.empty() ? std::string(fallback) : player.nickname;
}

std::string ShownName(std::string_view name) {
    if (name.size() <= kMaxShownNameBytes) return std::string(name);
    // Steps back over UTF-8 continuation bytes: if a three-byte character fills bytes 30 to 32,
    // the end moves from 32 to 30 and that character is dropped whole.
    std::size_t end = kMaxShownNameBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return std::string(name.substr(0, end));
}

std::string ShownName(const RoomPlayer& player, std::string_view fallback) {
    // Stricter than DisplayName: a value that is not text gives the fallback, and the nickname is
    // not consulted.
    const auto name = player.Property(PROP_PLAYER_NAME).As<std::string>();
    return ShownName(name && !name->empty() ? std::string_view(*name) : fallback);
}

}  // namespace tk::race
