/*
 * Gives enumerations their size and names at compile time by having the macro keep the enumerator
 * list as text, which the templates split at its commas. A name's place in the list serves as its
 * value, so the list must have no explicit values and no trailing comma.
 */
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "platform/device/Parse.h"

/// Declares an enumeration numbered from 0 whose size and names the functions below know.
#define TK_NAMED_ENUM(Name, ...)     \
    enum class Name { __VA_ARGS__ }; \
    constexpr std::string_view Enumerators(Name) { return #__VA_ARGS__; }

namespace tk {

// "Red, Green, Blue" has two commas and so three names.
template <class Enum>
constexpr int kEnumSize = static_cast<int>(std::ranges::count(Enumerators(Enum{}), ',')) + 1;

template <class Enum>
constexpr auto kEnumNames = [] {
    std::array<std::string_view, kEnumSize<Enum>> names{};
    std::string_view rest = Enumerators(Enum{});
    for (std::string_view& name : names) {
        // The last name has no comma after it: find gives npos, which is cut to the length of the
        // rest.
        const std::size_t end = std::min(rest.find(','), rest.size());
        name = Trimmed(rest.substr(0, end));
        // Steps over the comma too, but never past the end, which remove_prefix does not allow.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return names;
}();

template <class Enum>
constexpr bool IsNamed(Enum value) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) < kEnumSize<Enum>;
}

// A value outside the list, as a cast can make, gives "?" instead of reading past the array.
template <class Enum>
constexpr std::string_view EnumName(Enum value) {
    return IsNamed(value) ? kEnumNames<Enum>[static_cast<int>(value)] : "?";
}

// The match is exact, case included.
template <class Enum>
constexpr std::optional<Enum> ParseEnum(std::string_view name) {
    const auto found = std::ranges::find(kEnumNames<Enum>, name);
    if (found == kEnumNames<Enum>.end()) return std::nullopt;
    return static_cast<Enum>(found - kEnumNames<Enum>.begin());
}

}  // namespace tk
