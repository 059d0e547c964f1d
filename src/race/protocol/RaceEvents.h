#pragma once

#include "platform/room/RoomMessage.h"

/// The events of a race. Send one with `Room().Raise(message)`; read one with `event.As<Message>()`.
namespace tk::race {

inline constexpr std::uint8_t KartTransformEventCode = 1;
inline constexpr std::uint8_t RemoveObstacleEventCode = 3;
inline constexpr std::uint8_t ObstacleEventCode = 5;
inline constexpr std::uint8_t MapTransformEventCode = 11;  ///< Shared with the gift confirm; their shapes differ.
inline constexpr std::uint8_t EVENT_30SEC_PASSED = 100;
inline constexpr std::uint8_t GUIDE_READY = 101;

/// Where a racer's kart is, in world space; sent every frame.
struct KartPose {
    std::string playerName;
    Vec3 position;
    Quat rotation;

    static constexpr std::uint8_t kCode = KartTransformEventCode;
    static EventOptions Options() { return {Receivers::Others, Delivery::Unreliable}; }
    auto Fields() { return std::tie(playerName, position, rotation); }
};

/// The spectators have cleared an obstacle. Receivers act only when `removed` is set.
struct ObstacleRemoved {
    bool removed = true;
    int index = 0;

    static constexpr std::uint8_t kCode = RemoveObstacleEventCode;
    static EventOptions Options() { return {Receivers::Others}; }
    auto Fields() { return std::tie(removed, index); }
};

/// A kart stands in an obstacle's zone; sent every physics step while it does.
struct ObstacleReached {
    int index = 0;

    static constexpr std::uint8_t kCode = ObstacleEventCode;
    static EventOptions Options() { return {Receivers::Others, Delivery::Unreliable}; }
    auto Fields() { return std::tie(index); }
};

/// Where the sender has placed the map. Whoever joins later gets each sender's newest.
struct MapPose {
    std::string channel;
    Vec3 position;
    Quat rotation;
    std::optional<Vec3> scale{};

    static constexpr std::uint8_t kCode = MapTransformEventCode;
    static constexpr bool kOpenEnded = true;
    static EventOptions Options(bool unreliable = true, bool cached = true) {
        return {Receivers::Others, unreliable ? Delivery::Unreliable : Delivery::Reliable, cached};
    }
    auto Fields() { return std::tie(channel, position, rotation, scale); }
};

/// Every spectator has been ready for half a minute: the race may start.
struct ThirtySecondsPassed {
    static constexpr std::uint8_t kCode = EVENT_30SEC_PASSED;
    static constexpr bool kMasterOnly = true;
    static EventOptions Options() { return {Receivers::All}; }
    Value ToPayload() const { return {}; }
    static std::optional<ThirtySecondsPassed> FromPayload(const Value&) { return ThirtySecondsPassed{}; }
};

/// A spectator has finished the guide. The payload is a bare actor number, or nothing.
struct GuideReady {
    std::optional<int> actor{};

    static constexpr std::uint8_t kCode = GUIDE_READY;
    static EventOptions Options() { return {Receivers::All}; }
    Value ToPayload() const { return actor ? Value(*actor) : Value(); }
    static std::optional<GuideReady> FromPayload(const Value& payload) { return GuideReady{payload.As<int>()}; }
};

}  // namespace tk::race
