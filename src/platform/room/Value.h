#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/math/Quat.h"

namespace tk {

struct Value;
using Values = std::vector<Value>;

/// Anything that travels through a room. It arrives with the type it was sent with: a byte never turns into an int,
/// nor a float into a double. Enumerations travel as their int value.
struct Value {
    std::variant<std::monostate, bool, std::uint8_t, int, float, double, std::string, Vec3, Quat, Values> held;

    Value() = default;
    template <class T>
    requires std::is_constructible_v<decltype(held), T> Value(T value) : held(std::move(value)) {}
    template <class E>
    requires std::is_enum_v<E> Value(E value) : held(static_cast<int>(value)) {}

    bool IsEmpty() const { return held.index() == 0; }

    /// The value if it has exactly this type.
    template <class T>
    std::optional<T> As() const {
        if (const T* value = std::get_if<T>(&held)) return *value;
        return std::nullopt;
    }

    /// The value as a person would read it; nothing reads as "".
    std::string ToText() const;

    bool operator==(const Value&) const = default;
};

/// The key-value table of a player or a room.
using Properties = std::map<std::string, Value, std::less<>>;

/// The value under `key`, or an empty value.
const Value& Lookup(const Properties& properties, std::string_view key);

/// Writes every entry of `changes` over `properties`.
void Merge(Properties& properties, const Properties& changes);

/// What holding these costs beyond their own `sizeof`: each block they own, as the allocator rounds it. A few bytes on
/// the wire can take forty times as much once decoded, so whatever is kept for others is counted by this.
std::size_t AllocatedBytes(std::size_t bytes);
std::size_t HeapBytes(const std::string& text);
std::size_t HeapBytes(const Value& value);
std::size_t HeapBytes(const Values& values);
std::size_t HeapBytes(const Properties& properties);

}  // namespace tk
