#pragma once

#include <map>
#include <optional>
#include <span>
#include <variant>

#include "platform/room/RoomTypes.h"

/// What a room client and the room service say to each other. A packet is one message: its position in `Request` or
/// `Notice` as a byte, then its `Fields()` in order, little-endian, with a 16-bit count before every text and list.
namespace tk::wire {

/// Raise this with any change to the messages below; the service turns other versions away.
inline constexpr std::uint32_t kVersion = 2;

inline constexpr std::size_t kMaxRequestBytes = 4096;
inline constexpr std::size_t kMaxNoticeBytes = std::size_t{512} * 1024;
inline constexpr std::size_t kMaxNameBytes = 128;
inline constexpr int kMaxNesting = 4;

/// Either side gives the other up after hearing nothing for this long.
inline constexpr double kSilenceSeconds = 8;

/// Views that a player allocates are numbered `actor * kViewsPerActor + n`; views placed in a scene are negative.
inline constexpr int kViewsPerActor = 1000;

// From a client. None of these names its sender: the service knows who is speaking.

struct Ping {
    double clientTime = 0;
    auto Fields() { return std::tie(clientTime); }
};
struct CreateRoom {
    std::string name;
    std::uint8_t maxPlayers = 0;
    RoomPlayer self;
    auto Fields() { return std::tie(name, maxPlayers, self); }
};
struct JoinRoom {
    std::string name;
    RoomPlayer self;
    auto Fields() { return std::tie(name, self); }
};
/// The client has handled `Joined`; the others may be told about it.
struct Arrived {
    auto Fields() { return std::tie(); }
};
struct SetNickname {
    std::string nickname;
    auto Fields() { return std::tie(nickname); }
};
struct RaiseEvent {
    std::uint8_t code = 0;
    Value payload;
    EventOptions options;
    auto Fields() { return std::tie(code, payload, options); }
};
struct CallMethod {
    ViewId view = 0;
    std::string method;
    Values arguments;
    CallTarget target = CallTarget::All;
    auto Fields() { return std::tie(view, method, arguments, target); }
};

// Both ways: a client asks for the change, and the service announces it to everyone in the same words.

struct PlayerProperties {
    int actor = 0;
    Properties changes;
    auto Fields() { return std::tie(actor, changes); }
};
struct RoomProperties {
    Properties changes;
    auto Fields() { return std::tie(changes); }
};
struct RoomScene {
    std::string scene;
    auto Fields() { return std::tie(scene); }
};
struct ViewOwner {
    ViewId view = 0;
    int owner = 0;
    auto Fields() { return std::tie(view, owner); }
};

// From the service.

struct Pong {
    double clientTime = 0;
    double serverTime = 0;
    auto Fields() { return std::tie(clientTime, serverTime); }
};
struct Refused {
    RoomError reason = RoomError::BadRequest;
    auto Fields() { return std::tie(reason); }
};
/// The whole room as the newcomer finds it. Its cached events and buffered calls follow.
struct Joined {
    std::string name;
    int localActor = 0;
    int master = 0;
    std::vector<RoomPlayer> players;
    Properties properties;
    std::string scene;
    std::map<ViewId, int> owners;
    auto Fields() { return std::tie(name, localActor, master, players, properties, scene, owners); }
};
struct PlayerEntered {
    RoomPlayer player;
    auto Fields() { return std::tie(player); }
};
struct PlayerLeft {
    int actor = 0;
    int master = 0;  ///< The master client from now on.
    auto Fields() { return std::tie(actor, master); }
};
struct NicknameChanged {
    int actor = 0;
    std::string nickname;
    auto Fields() { return std::tie(actor, nickname); }
};
struct EventRaised {
    int sender = 0;
    std::uint8_t code = 0;
    Value payload;
    auto Fields() { return std::tie(sender, code, payload); }
};
struct MethodCalled {
    int sender = 0;
    CallMethod call;
    Properties senderJoined;  ///< What the sender joined with, kept with the call for whoever hears it after it left.
    auto Fields() { return std::tie(sender, call, senderJoined); }
};

using Request = std::variant<Ping, CreateRoom, JoinRoom, Arrived, SetNickname, RaiseEvent, CallMethod, PlayerProperties,
                             RoomProperties, RoomScene, ViewOwner>;
using Notice = std::variant<Pong, Refused, Joined, PlayerEntered, PlayerLeft, NicknameChanged, EventRaised,
                            MethodCalled, PlayerProperties, RoomProperties, RoomScene, ViewOwner>;

Bytes EncodeRequest(Request request);
Bytes EncodeNotice(Notice notice);
std::size_t EncodedSize(Properties properties);

/// What a notice or a player holds beyond its own `sizeof`, decoded.
std::size_t HeapBytes(const Notice& notice);
std::size_t HeapBytes(const RoomPlayer& player);

/// Nothing for a packet that is cut short, too long, nested too deeply, mistyped or holds a non-finite number.
std::optional<Request> DecodeRequest(std::span<const std::uint8_t> packet);
std::optional<Notice> DecodeNotice(std::span<const std::uint8_t> packet);

/// A view belongs to whom it was last given, else to the player that allocated it. Views placed in a scene are the
/// room's, which reads as owner 0.
int OwnerOf(ViewId view, const std::map<ViewId, int>& owners);

}  // namespace tk::wire
