#pragma once

#include <string_view>

/// Body tracking's lines in the device's log: "Bodyloom [context]: message".
namespace tk::body::Logger {

void LogError(std::string_view message, std::string_view context = {});
void LogWarning(std::string_view message, std::string_view context = {});
void LogInfo(std::string_view message, std::string_view context = {});
void LogKey(std::string_view message, std::string_view context = {});

}  // namespace tk::body::Logger
