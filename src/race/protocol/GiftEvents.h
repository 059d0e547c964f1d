#pragma once

#include "platform/room/RoomMessage.h"

/// The handshake by which one spectator gives another a tool. An `id` is 32 lower-case hexadecimal digits, a `tool`
/// is a `WorkerBot::ToolType` number, and times are on the room clock.
namespace tk::race {

inline constexpr std::uint8_t EVT_GIFT_REQUEST = 10;
inline constexpr std::uint8_t EVT_GIFT_CONFIRM = 11;
inline constexpr std::uint8_t EVT_GIFT_EXECUTE = 12;
inline constexpr std::uint8_t EVT_GIFT_FAIL = 13;

struct GiftRequest {
    std::string id;
    int giver = 0;
    int receiver = 0;
    int tool = 0;
    double expiresAt = 0;

    static constexpr std::uint8_t kCode = EVT_GIFT_REQUEST;
    EventOptions Options() const { return {.receivers = Receivers::Actors, .actors = {receiver}}; }
    auto Fields() { return std::tie(id, giver, receiver, tool, expiresAt); }
};

struct GiftConfirm {
    std::string id;
    int actor = 0;
    double pressedAt = 0;

    static constexpr std::uint8_t kCode = EVT_GIFT_CONFIRM;
    static EventOptions Options() { return {Receivers::All}; }
    auto Fields() { return std::tie(id, actor, pressedAt); }
};

struct GiftExecute {
    std::string id;
    int giver = 0;
    int receiver = 0;
    int tool = 0;

    static constexpr std::uint8_t kCode = EVT_GIFT_EXECUTE;
    static EventOptions Options() { return {Receivers::All}; }
    auto Fields() { return std::tie(id, giver, receiver, tool); }
};

struct GiftFail {
    std::string id;
    std::string reason;

    static constexpr std::uint8_t kCode = EVT_GIFT_FAIL;
    static EventOptions Options() { return {Receivers::All}; }
    auto Fields() { return std::tie(id, reason); }
};

}  // namespace tk::race
