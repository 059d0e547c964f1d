#pragma once

#include <optional>
#include <string>

#include "platform/room/RoomTypes.h"

/// What the players and the room of a race say about themselves.
namespace tk::race {

/// The value of the "PlayerType" property. Hosts and players race.
enum class PlayerType : int { Host = 0, Player = 1, Spectator = 2 };

inline constexpr char PROP_PLAYER_TYPE[] = "PlayerType";      ///< int; travels with the join request
inline constexpr char PROP_PLAYER_NAME[] = "PlayerName";      ///< text
inline constexpr char PROP_TARGET_PLAYER[] = "TargetPlayer";  ///< text: the racer a spectator follows
inline constexpr char PROP_PLAYER_READY[] = "GameplayReady";  ///< bool
inline constexpr char PROP_SPEC_READY[] = "SpecReady";        ///< bool, only ever true
inline constexpr char PROP_GUIDE_READY[] = "GuideReady";      ///< bool, only ever true

// What a spectator holds: ints, all written in one update.
inline constexpr char PROP_AXE[] = "Tool_AxeCount";
inline constexpr char PROP_HAMMER[] = "Tool_HammerCount";
inline constexpr char PROP_PICKAXE[] = "Tool_PickAxeCount";
inline constexpr char PROP_SHOVEL[] = "Tool_ShovelCount";
inline constexpr char PROP_SPANNER[] = "Tool_SpannerCount";
inline constexpr char PROP_CHISEL[] = "Tool_ChiselCount";
inline constexpr char PROP_CHAINSAW[] = "Tool_ChainSawCount";
inline constexpr char PROP_WORKERBOTS[] = "Tool_WorkerBotCount";

/// The one room property. double: the room time at which every device starts the race.
inline constexpr char PROP_ROOM_START_TIME[] = "GameplayStartTime";

const char* NameOf(PlayerType type);

/// An int or a byte as a number; any other type is none.
std::optional<int> WholeNumber(const Value& value);

/// A ready flag counts only as a boolean true.
bool HasFlag(const RoomPlayer& player, std::string_view key);

/// A member is what it joined as: the "PlayerType" that came with its join. A later write of its own changes nothing.
inline const Value& JoinedType(const RoomPlayer& player) { return player.JoinedWith(PROP_PLAYER_TYPE); }
/// Joined as the int or byte 2, or the text "Spectator".
bool IsSpectator(const RoomPlayer& player);
/// Joined as Host or Player, as an int, a byte or its name.
bool IsRacer(const RoomPlayer& player);
/// Whose word the spectators' table calls are taken on: a member that joined as a spectator, or this device itself.
bool FromSpectator(const RoomPlayer& caller);

/// "PlayerName" when it is there, else the nickname when it is not empty, else `fallback`.
std::string DisplayName(const RoomPlayer& player, std::string_view fallback);

/// Names are typed by children; a longer one is another device's doing and is cut at a whole character.
inline constexpr std::size_t kMaxShownNameBytes = 32;
/// The player's "PlayerName" of the moment when it is a text that is not empty, else `fallback`; no longer than
/// `kMaxShownNameBytes`.
std::string ShownName(const RoomPlayer& player, std::string_view fallback);
/// Any name as it may be shown: cut to `kMaxShownNameBytes` at a whole character.
std::string ShownName(std::string_view name);

}  // namespace tk::race
