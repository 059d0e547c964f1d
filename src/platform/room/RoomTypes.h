#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/room/Value.h"

namespace tk {

using Bytes = std::vector<std::uint8_t>;

/// Names a network view on every device of a room; 0 is no view.
using ViewId = int;

/// Codes above this one are the room service's own traffic.
inline constexpr std::uint8_t kLastAppEventCode = 199;

enum class Delivery : std::uint8_t { Reliable, Unreliable };
enum class Receivers : std::uint8_t { Others, All, Actors };

/// Who runs a remote call. Buffered calls are replayed to those who join later. A call via the server reaches its
/// sender through the service too, so that every device runs such calls in one order.
enum class CallTarget : std::uint8_t { All, Others, AllBuffered, OthersBuffered, AllBufferedViaServer };

constexpr bool IsBuffered(CallTarget target) { return target != CallTarget::All && target != CallTarget::Others; }

/// Why a device did not get into a room, or is no longer in it.
enum class RoomError : std::uint8_t { BadRequest, NameTaken, NoSuchRoom, RoomFull, NoServer, ConnectionLost };

struct EventOptions {
    Receivers receivers = Receivers::Others;
    Delivery delivery = Delivery::Reliable;
    bool cached = false;        ///< The sender's newest event of this code is kept for those who join later.
    std::vector<int> actors{};  ///< Read with `Receivers::Actors`.

    auto Fields() { return std::tie(receivers, delivery, cached, actors); }
};

/// One device in a room. Actor numbers start at 1 and are never given out twice in a room.
struct RoomPlayer {
    int actor = 0;
    std::string nickname{};
    Properties properties{};
    /// What it said about itself as it came in, kept by the service as it took it. Nothing changes this during its
    /// stay, so it is the word to go by for what a member is, whatever it writes about itself later.
    Properties joined{};

    const Value& Property(std::string_view key) const { return Lookup(properties, key); }
    const Value& JoinedWith(std::string_view key) const { return Lookup(joined, key); }
    auto Fields() { return std::tie(actor, nickname, properties, joined); }
};

}  // namespace tk
