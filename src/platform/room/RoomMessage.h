#pragma once

#include <optional>
#include <span>

#include "platform/room/RoomTypes.h"

/// A game's room message is a struct whose `Fields()` lists its payload in order. An event also has `kCode` and
/// `Options()`; a remote call has `kMethod` and `kTarget`. A `std::optional` field may be missing at the end.
namespace tk {
namespace payload {

inline void Append(Values& values, const auto& field) { values.emplace_back(field); }

template <class T>
void Append(Values& values, const std::optional<T>& field) {
    if (field) values.emplace_back(*field);
}

template <class T>
bool Take(std::span<const Value>& rest, T& field) {
    const T* value = rest.empty() ? nullptr : std::get_if<T>(&rest.front().held);
    if (!value) return false;
    field = *value;
    rest = rest.subspan(1);
    return true;
}

template <class T>
bool Take(std::span<const Value>& rest, std::optional<T>& field) {
    if (T value{}; Take(rest, value)) field = value;
    return true;
}

}  // namespace payload

template <class Message>
Values ToValues(Message message) {
    Values values;
    std::apply([&](auto&... fields) { (payload::Append(values, fields), ...); }, message.Fields());
    return values;
}

/// Nothing unless the values are exactly the message's fields. A message with `kOpenEnded` may have more after them.
template <class Message>
std::optional<Message> FromValues(std::span<const Value> values) {
    Message message{};
    const bool complete =
        std::apply([&](auto&... fields) { return (payload::Take(values, fields) && ...); }, message.Fields());
    constexpr bool openEnded = requires { Message::kOpenEnded; };
    if (!complete || !(values.empty() || openEnded)) return std::nullopt;
    return message;
}

/// An event's payload is the array of its fields, unless it has its own `ToPayload` and `FromPayload`.
template <class Message>
Value ToPayload(const Message& message) {
    if constexpr (requires { message.ToPayload(); }) {
        return message.ToPayload();
    } else {
        return ToValues(message);
    }
}

/// Subscribers hear of every remote call that comes from the service under this code, with no payload.
inline constexpr std::uint8_t kRemoteCallEventCode = 200;

/// An event as it reaches a subscriber.
struct RoomEvent {
    std::uint8_t code = 0;
    Value payload{};
    int sender = 0;           ///< Stamped by the service.
    bool fromMaster = false;  ///< The sender was the master client when the service passed the event on.

    /// The message, if this event has its code and shape. One with `kMasterOnly` counts only from the master client.
    template <class Message>
    std::optional<Message> As() const {
        constexpr bool masterOnly = requires { Message::kMasterOnly; };
        if (code != Message::kCode || (masterOnly && !fromMaster)) return std::nullopt;
        if constexpr (requires { Message::FromPayload(payload); }) {
            return Message::FromPayload(payload);
        } else {
            const Values* values = std::get_if<Values>(&payload.held);
            return values ? FromValues<Message>(*values) : std::nullopt;
        }
    }
};

}  // namespace tk
