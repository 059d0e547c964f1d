#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <typeinfo>

namespace tk {

enum class LogLevel { Info, Warning, Error };

/// Writes to the current device's log; to standard error on a thread that has no device.
void WriteLog(LogLevel level, std::string_view line);
void WriteLog(LogLevel level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Info, format, fmt::make_format_args(args...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Warning, format, fmt::make_format_args(args...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Error, format, fmt::make_format_args(args...));
}

/// "", "warning: " or "error: ".
std::string_view LogPrefix(LogLevel level);

/// How the game's log lines spell a truth value.
constexpr std::string_view BoolText(bool value) { return value ? "True" : "False"; }

/// A type's name without its namespaces.
std::string TypeName(const std::type_info& type);

}  // namespace tk
