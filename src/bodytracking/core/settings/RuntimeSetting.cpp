/*
 * Turns setting values into text, and typed text back into values that Accept may still refuse.
 */
#include "bodytracking/core/settings/RuntimeSetting.h"

#include "bodytracking/core/Logger.h"
#include "platform/device/Log.h"

namespace tk::body {

std::string ToText(const SettingValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return std::string(BoolText(*flag));
    return std::visit([](auto held) { return fmt::to_string(held); }, value);
}

bool BoolSetting::TryParse(std::string_view input) {
    const auto spells = [&](std::string_view word) {
        // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
        return std::ranges::equal(Trimmed(input), word, {}, [](unsigned char letter) { return std::tolower(letter); });
    };
    return (spells("true") || spells("false")) && Accept(spells("true"));
}

std::string IntByStringSetting::GetValueString() const {
    if (Value() >= 0 && Value() < std::ssize(options)) return options[Value()];
    Logger::LogError(fmt::format("A runtime value for a string selector setting was out of range! {}", Value()));
    return "ERROR";
}

// Tries the input as an index first, then as an option's exact text. With the options "low" and
// "high", both "1" and "high" ask for index 1.
bool IntByStringSetting::TryParse(std::string_view input) {
    if (Accept(ParseNumber<int>(input))) return true;
    const auto option = std::ranges::find(options, input);
    return option != options.end() && Accept(static_cast<int>(option - options.begin()));
}

}  // namespace tk::body
